/*
 * Reads an OpenDocument text in two passes: first the styles of styles.xml, then content.xml,
 * whose own styles join them before its body goes to the sink. The order matters, because the body
 * looks styles up while it is being read. Broken XML in either part, or a content without
 * office:text, ends the reading with an error and without finishing the body.
 */
#include "text/office/OpenDocumentReader.h"

#include "text/office/OfficeParts.h"
#include "text/office/OpenDocumentBody.h"
#include "text/office/OpenDocumentNames.h"
#include "text/office/OpenDocumentStyles.h"
#include "text/office/XmlReader.h"

namespace Quorvandel {

namespace OpenDocumentReader {

using namespace OpenDocumentNames;

namespace {

bool isStyleSection(const Element& e) {
    return e.space == Space::Office &&
           (e.name == u"font-face-decls" || e.name == u"styles" || e.name == u"automatic-styles");
}

// Reads styles.xml's sections into `styles`; false when the part is not well-formed.
bool readStylesPart(const QByteArray& part, OpenDocumentStyles& styles, QString& error) {
    // The part is optional: without it the document has just the styles of its content.
    if (part.isEmpty())
        return true;
    XmlReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement)
            continue;
        // Elements not named here, such as the root, are entered and not skipped, since the
        // sections lie inside them.
        const Element e = elementOf(xml);
        if (isStyleSection(e))
            styles.readSection(xml, false);
        else if (e.is(Space::Office, u"master-styles"))
            xml.skipCurrentElement();
    }
    if (!xml.hasError())
        return true;
    error = OfficeParts::brokenPart(QStringLiteral("styles.xml"), xml);
    return false;
}

} // namespace

Result read(Parts parts, TextSink& sink) {
    Result result;
    OpenDocumentStyles styles;
    if (!readStylesPart(parts.styles, styles, result.error))
        return result;

    XmlReader xml(std::move(parts.content));
    // The content has been moved out of `parts` by now; the body can still ask it for other parts
    // such as pictures.
    OpenDocumentBody body(parts, styles, sink, result.notes);
    bool hasText = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement)
            continue;
        const Element e = elementOf(xml);
        if (isStyleSection(e)) {
            styles.readSection(xml, true);
        } else if (e.is(Space::Office, u"text") && !hasText) {
            // Only the first office:text is read. Another one would fall through to the branch
            // below and be skipped.
            hasText = true;
            body.read(xml);
        } else if (e.space == Space::Office && e.name != u"document-content" &&
                   e.name != u"document" && e.name != u"body") {
            // a spreadsheet's or a drawing's body, scripts, settings
            xml.skipCurrentElement();
        }
    }
    // Checked before hasText, because damage ahead of the body would otherwise be reported as a
    // document without text.
    if (xml.hasError()) {
        result.error = OfficeParts::brokenPart(QStringLiteral("content.xml"), xml);
        return result;
    }
    if (!hasText) {
        result.error = QStringLiteral("Это не текстовый документ OpenDocument: в части "
                                      "«content.xml» нет текста документа.");
        return result;
    }
    body.finish();
    return result;
}

} // namespace OpenDocumentReader

} // namespace Quorvandel
