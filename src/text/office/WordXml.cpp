/*
 * Tells WordprocessingML names apart by namespace URI and turns attribute text into values, so
 * that callers need not care which spelling of a URI or which prefix a file uses. namespaceOf()
 * folds the transitional and strict URIs into one Ns; attribute() relies on it to find a value,
 * and isOn() judges what was found. The functions keep no state, and a missing attribute or a
 * number that does not read gives an empty result, not an error.
 */
#include "text/office/WordXml.h"

#include "text/office/OfficeParts.h"

namespace Quorvandel {

namespace WordXml {

Ns namespaceOf(QStringView uri) {
    struct Known {
        QStringView uri;
        Ns ns;
    };
    // Transitional first: nearly every file is written in it.
    static constexpr Known kKnown[] = {
        {u"http://schemas.openxmlformats.org/wordprocessingml/2006/main", Ns::Main},
        {u"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Relationships},
        {u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", Ns::Drawing},
        {u"http://schemas.openxmlformats.org/drawingml/2006/main", Ns::DrawingMain},
        {u"urn:schemas-microsoft-com:vml", Ns::Vml},
        {u"http://schemas.openxmlformats.org/markup-compatibility/2006", Ns::Compatibility},
        {u"http://schemas.openxmlformats.org/officeDocument/2006/math", Ns::Math},
        {u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", Ns::WordShape},
        {u"http://schemas.openxmlformats.org/package/2006/relationships", Ns::Package},
        {u"http://purl.oclc.org/ooxml/wordprocessingml/main", Ns::Main},
        {u"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Relationships},
        {u"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", Ns::Drawing},
        {u"http://purl.oclc.org/ooxml/drawingml/main", Ns::DrawingMain},
        {u"http://purl.oclc.org/ooxml/officeDocument/math", Ns::Math},
    };
    for (const Known& known : kKnown) {
        if (uri == known.uri)
            return known.ns;
    }
    return Ns::Other;
}

QStringView attribute(const XmlAttributes& attributes, Ns ns, QStringView name) {
    for (const XmlAttribute& attribute : attributes) {
        if (attribute.name() != name)
            continue;
        const QStringView uri = attribute.namespaceUri();
        if (namespaceOf(uri) == ns || (ns == Ns::Main && uri.isEmpty()))
            return attribute.value();
    }
    return {};
}

bool isOn(const XmlAttributes& attributes) {
    // A missing attribute gives an empty view, which is none of the three words for off, so a bare
    // w:b counts as on.
    const QStringView value = mainAttribute(attributes, u"val");
    return !(value == u"0" || value == u"false" || value == u"off");
}

std::optional<qint64> number(QStringView value) {
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<qint64> twips(QStringView value) {
    // "720" reads as a whole number and stays 720; "12pt" fails here because of its letters and
    // goes on to the unit conversion.
    if (std::optional<qint64> plain = number(value))
        return plain;
    return OfficeParts::lengthToTwips(value);
}

} // namespace WordXml

} // namespace Quorvandel
