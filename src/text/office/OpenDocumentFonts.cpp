/*
 * Carries a document's fonts through Qt's OpenDocument writer in two stages. Before writing,
 * spelledOut clones the document and spell fills in the formats of the clone, so the caller's
 * document stays as it was. After writing, addDefaultStyle works on the package's parts: it lists
 * styles.xml in the manifest and stores the part that stylesPart builds. The faces it declares are
 * meant to come from facesOf, which puts the default font first.
 */
#include "text/office/OpenDocumentFonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamWriter>

namespace Quorvandel {

namespace OpenDocumentFonts {
namespace {

// An absent property and an empty list both give an empty string, which callers read as "no face
// set".
QString familyOf(const QTextCharFormat& format) {
    return format.property(QTextFormat::FontFamilies).toStringList().value(0);
}

// A font sized in pixels reports a point size of -1, so the pixels are converted at 96 to the
// inch: 16 pixels make 12 points.
qreal pointsOf(const QFont& font) {
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}

// Four significant digits without trailing zeros: 12 gives "12pt" and 10.5 gives "10.5pt".
QString pointText(qreal points) {
    return QString::number(points, 'g', 4) + QStringLiteral("pt");
}

// The face, the size and the weight as the writer reads them.
void spell(QTextCharFormat& format, const QFont& base) {
    QString family = familyOf(format);
    if (family.isEmpty())
        family = base.family();
    // The old property is set even where the family came from the format itself, while an existing
    // FontFamilies list is left alone and so keeps its fallback faces.
    format.setProperty(QTextFormat::OldFontFamily, family);
    if (!format.hasProperty(QTextFormat::FontFamilies))
        format.setProperty(QTextFormat::FontFamilies, QStringList{family});
    if (!format.hasProperty(QTextFormat::FontPointSize))
        format.setFontPointSize(pointsOf(base));
    // The writer writes "bold" for Bold and ten times any other weight, Qt 5's 0-99 scale.
    if (format.hasProperty(QTextFormat::FontWeight)) {
        // Adding 5 rounds to the nearest ten: 600 becomes 60, which the writer turns back into
        // 600. A second pass would make that 6, so a format may go through here only once.
        const int weight = format.intProperty(QTextFormat::FontWeight);
        if (weight != QFont::Normal && weight != QFont::Bold)
            format.setProperty(QTextFormat::FontWeight, (weight + 5) / 10);
    }
}

// Builds the whole part in memory. The namespaces are declared before the root element so that
// they land on it and give the prefixes used below.
QByteArray stylesPart(const QFont& font, const QStringList& faces) {
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    const QString fo =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    const QString svg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(office, QStringLiteral("office"));
    xml.writeNamespace(style, QStringLiteral("style"));
    xml.writeNamespace(fo, QStringLiteral("fo"));
    xml.writeNamespace(svg, QStringLiteral("svg"));
    xml.writeStartElement(office, QStringLiteral("document-styles"));
    xml.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(office, QStringLiteral("font-face-decls"));
    for (const QString& face : faces) {
        xml.writeEmptyElement(style, QStringLiteral("font-face"));
        xml.writeAttribute(style, QStringLiteral("name"), face);
        // A name with a space is put in single quotes, as in CSS: DejaVu Sans becomes 'DejaVu
        // Sans'.
        xml.writeAttribute(svg, QStringLiteral("font-family"),
                           face.contains(u' ') ? u'\'' + face + u'\'' : face);
    }
    xml.writeEndElement();
    xml.writeStartElement(office, QStringLiteral("styles"));
    // What a paragraph without text of its own (an empty line) shows.
    xml.writeStartElement(style, QStringLiteral("default-style"));
    xml.writeAttribute(style, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(style, QStringLiteral("text-properties"));
    // This refers to a font-face by its style:name, so the faces passed in must include the
    // default font's family.
    xml.writeAttribute(style, QStringLiteral("font-name"), font.family());
    xml.writeAttribute(fo, QStringLiteral("font-family"), font.family());
    xml.writeAttribute(fo, QStringLiteral("font-size"), pointText(pointsOf(font)));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Inserts the entry before the last closing tag. A manifest without that tag, or one that already
// names the part, comes back unchanged, so a repeated call adds no second entry.
QByteArray withStylesListed(QByteArray manifest) {
    const QByteArray end = "</manifest:manifest>";
    const qsizetype at = manifest.lastIndexOf(end);
    if (at >= 0 && !manifest.contains("\"styles.xml\"")) {
        manifest.insert(at, " <manifest:file-entry manifest:media-type=\"text/xml\" "
                            "manifest:full-path=\"styles.xml\"/>\n");
    }
    return manifest;
}

} // namespace

std::unique_ptr<QTextDocument> spelledOut(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    const QFont base = document.defaultFont();
    struct Change {
        int from;
        int to;
        QTextCharFormat format;
    };
    // Changes are gathered first and applied later, because setting a format can split or merge
    // the fragments the loop is walking over.
    QList<Change> changes;
    QList<std::pair<int, QTextCharFormat>> paragraphMarks; // the format of each paragraph's end
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        // The paragraph's own format is handled apart from its fragments, since an empty paragraph
        // has no fragments to carry a face or size.
        QTextCharFormat mark = block.charFormat();
        spell(mark, base);
        paragraphMarks.append({block.position(), mark});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!fragment.isValid() || format.isImageFormat())
                continue;
            spell(format, base);
            changes.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(copy.get());
    // Setting formats moves no text, so the positions recorded above still hold in both loops.
    for (const auto& [position, format] : std::as_const(paragraphMarks)) {
        cursor.setPosition(position);
        cursor.setBlockCharFormat(format);
    }
    for (const Change& change : std::as_const(changes)) {
        cursor.setPosition(change.from);
        cursor.setPosition(change.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    return copy;
}

QStringList facesOf(const QTextDocument& document) {
    // Starting with the default family also covers fragments that name no face, which the loop
    // passes over. The others follow in order of first use, without duplicates.
    QStringList faces{document.defaultFont().family()};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString family = familyOf(it.fragment().charFormat());
            if (!family.isEmpty() && !faces.contains(family))
                faces << family;
        }
    }
    return faces;
}

void addDefaultStyle(std::vector<PackagePart>& parts, const QFont& defaultFont,
                     const QStringList& faces) {
    if (PackagePart* manifest = PackageParts::find(parts, u"META-INF/manifest.xml"))
        manifest->bytes = withStylesListed(manifest->bytes);
    const QByteArray styles = stylesPart(defaultFont, faces);
    // An existing part is replaced whole rather than merged. Otherwise push_back may move the
    // vector's elements, so pointers into parts taken before this call must not be used after it.
    if (PackagePart* existing = PackageParts::find(parts, u"styles.xml"))
        existing->bytes = styles;
    else
        parts.push_back({QStringLiteral("styles.xml"), styles});
}

} // namespace OpenDocumentFonts

} // namespace Quorvandel
