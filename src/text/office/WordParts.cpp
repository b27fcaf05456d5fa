/*
 * Builds the parts of a Word package that surround the body: content types, relationships, styles,
 * settings, the font table and the document properties. Each builder passes written() a function
 * that writes the part's XML and returns the resulting bytes. Small helpers write the recurring
 * elements, and startPart() and writeValue() serve the other Word writers too. The parts refer to
 * one another by name and id, so contentTypes() and documentRelationships() need the same
 * numbering flag and must describe the same pictures. Picture ids come from pictureRelationship(),
 * which ties a picture's index to its relationship.
 */
#include "text/office/WordParts.h"

#include <QDateTime>
#include <QFont>
#include <QXmlStreamWriter>

namespace Quorvandel {

namespace WordParts {
namespace {

const QString kMain =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// Serves twice: as the namespace of the r: prefix, and as the stem of relationship types such as
// ".../relationships/styles".
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kDrawing =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kCompatibility =
    QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
// The common start of the content types of Word's own parts; "styles+xml" and the like complete
// it.
const QString kWordprocessing =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// The root of a part of the package's own vocabularies, in the namespace given.
void startRoot(QXmlStreamWriter& xml, const QString& root, const QString& space) {
    // Declares the vocabulary as the default namespace, so the elements inside need no prefix. The
    // root stays open for its children.
    xml.writeStartElement(root);
    xml.writeAttribute(QStringLiteral("xmlns"), space);
}

// A target is relative to the folder of the part that owns the relationships: "styles.xml" from
// the document means word/styles.xml, while the package's own targets start at its root.
void relationship(QXmlStreamWriter& xml, const QString& id, const QString& type,
                  const QString& target) {
    xml.writeEmptyElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), id);
    xml.writeAttribute(QStringLiteral("Type"), type);
    xml.writeAttribute(QStringLiteral("Target"), target);
}

// Gives one part its type by its full name, which starts with a slash. It takes precedence over
// the default for the extension, which for .xml is only the general application/xml.
void contentType(QXmlStreamWriter& xml, const QString& part, const QString& type) {
    xml.writeEmptyElement(QStringLiteral("Override"));
    xml.writeAttribute(QStringLiteral("PartName"), part);
    xml.writeAttribute(QStringLiteral("ContentType"), type);
}

// Gives a type to all parts with the extension that have no override of their own.
void defaultType(QXmlStreamWriter& xml, const QString& extension, const QString& type) {
    xml.writeEmptyElement(QStringLiteral("Default"));
    xml.writeAttribute(QStringLiteral("Extension"), extension);
    xml.writeAttribute(QStringLiteral("ContentType"), type);
}

// The faces of all scripts, Cyrillic among them, in the one font.
void writeFaces(QXmlStreamWriter& xml, const QString& face) {
    // Word picks a face by the kind of character, so naming only one of the four would leave the
    // others to a different font.
    xml.writeEmptyElement(QStringLiteral("w:rFonts"));
    for (const char* script : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        xml.writeAttribute(QLatin1StringView(script), face);
}

} // namespace

// Opens the root of a part in Word's main vocabulary and declares the prefixes its content may
// use. The root is left open for the caller's elements.
void startPart(QXmlStreamWriter& xml, const QString& root) {
    xml.writeStartElement(root);
    xml.writeAttribute(QStringLiteral("xmlns:mc"), kCompatibility);
    xml.writeAttribute(QStringLiteral("xmlns:r"), kRelationships);
    // Only the body holds drawings, so the other parts go without this prefix.
    if (root == u"w:document")
        xml.writeAttribute(QStringLiteral("xmlns:wp"), kDrawing);
    xml.writeAttribute(QStringLiteral("xmlns:w"), kMain);
}

// The common form of a Word property, an element with nothing but w:val. Being empty it needs no
// end element.
void writeValue(QXmlStreamWriter& xml, const QString& name, const QString& value) {
    xml.writeEmptyElement(name);
    xml.writeAttribute(QStringLiteral("w:val"), value);
}

QByteArray contentTypes(bool numbering, const QStringList& pictureExtensions) {
    return written([&](QXmlStreamWriter& xml) {
        startRoot(xml, QStringLiteral("Types"),
                  QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        defaultType(xml, QStringLiteral("rels"),
                    QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        defaultType(xml, QStringLiteral("xml"), QStringLiteral("application/xml"));
        // The extension doubles as the subtype, so "png" gives image/png. The package format
        // allows one default per extension, so the list has to name each once.
        for (const QString& extension : pictureExtensions)
            defaultType(xml, extension, QStringLiteral("image/") + extension);
        contentType(xml, QStringLiteral("/word/document.xml"),
                    kWordprocessing + QStringLiteral("document.main+xml"));
        contentType(xml, QStringLiteral("/word/styles.xml"),
                    kWordprocessing + QStringLiteral("styles+xml"));
        contentType(xml, QStringLiteral("/word/settings.xml"),
                    kWordprocessing + QStringLiteral("settings+xml"));
        contentType(xml, QStringLiteral("/word/fontTable.xml"),
                    kWordprocessing + QStringLiteral("fontTable+xml"));
        // Declared only when the package has the part, under the same condition as its
        // relationship in documentRelationships().
        if (numbering) {
            contentType(xml, QStringLiteral("/word/numbering.xml"),
                        kWordprocessing + QStringLiteral("numbering+xml"));
        }
        contentType(xml, QStringLiteral("/docProps/core.xml"),
                    QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
        contentType(xml, QStringLiteral("/docProps/app.xml"),
                    QStringLiteral(
                        "application/vnd.openxmlformats-officedocument.extended-properties+xml"));
    });
}

// The relationships of the package itself, through which a reader finds the main document and the
// properties. Ids are local to one relationships part, so rId1 to rId3 here do not clash with
// those of the document.
QByteArray packageRelationships() {
    return written([&](QXmlStreamWriter& xml) {
        startRoot(xml, QStringLiteral("Relationships"), kPackageRelationships);
        relationship(xml, QStringLiteral("rId3"),
                     kRelationships + QStringLiteral("/extended-properties"),
                     QStringLiteral("docProps/app.xml"));
        relationship(
            xml, QStringLiteral("rId2"),
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                           "core-properties"),
            QStringLiteral("docProps/core.xml"));
        relationship(xml, QStringLiteral("rId1"),
                     kRelationships + QStringLiteral("/officeDocument"),
                     QStringLiteral("word/document.xml"));
    });
}

// The first picture, index 0, is rId5. Number 4 stays reserved even when there is no numbering, so
// a picture's id depends on its index alone.
QString pictureRelationship(int index) {
    // rId1 to rId4 are the fixed parts'.
    return QStringLiteral("rId") + QString::number(index + 5);
}

// The names must be in the order of the indices the body uses, since only the position links the
// two: "image1.png" at index 0 becomes rId5 with the target media/image1.png.
QByteArray documentRelationships(bool numbering, const QStringList& pictureNames) {
    return written([&](QXmlStreamWriter& xml) {
        startRoot(xml, QStringLiteral("Relationships"), kPackageRelationships);
        relationship(xml, QStringLiteral("rId1"), kRelationships + QStringLiteral("/styles"),
                     QStringLiteral("styles.xml"));
        relationship(xml, QStringLiteral("rId2"), kRelationships + QStringLiteral("/settings"),
                     QStringLiteral("settings.xml"));
        relationship(xml, QStringLiteral("rId3"), kRelationships + QStringLiteral("/fontTable"),
                     QStringLiteral("fontTable.xml"));
        if (numbering) {
            relationship(xml, QStringLiteral("rId4"), kRelationships + QStringLiteral("/numbering"),
                         QStringLiteral("numbering.xml"));
        }
        for (int i = 0; i < pictureNames.size(); ++i) {
            relationship(xml, pictureRelationship(i), kRelationships + QStringLiteral("/image"),
                         QStringLiteral("media/") + pictureNames[i]);
        }
    });
}

// The defaults that text and paragraphs fall back on. A run of the body that leaves out its face
// or size gets this font's, so it must be the same default font the body is compared with.
QByteArray styles(const QFont& font) {
    return written([&](QXmlStreamWriter& xml) {
        startPart(xml, QStringLiteral("w:styles"));
        xml.writeStartElement(QStringLiteral("w:docDefaults"));
        xml.writeStartElement(QStringLiteral("w:rPrDefault"));
        xml.writeStartElement(QStringLiteral("w:rPr"));
        writeFaces(xml, font.family());
        // pointSizeF() is -1 for a font sized in pixels; such a font is written as 12 points.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
        // Word counts sizes in half points, so 10.5 points become 21. The limits keep the value
        // from 1 to 3276, that is up to 1638 points.
        const QString halfPoints = QString::number(qRound(std::clamp(points * 2, 1.0, 3276.0)));
        writeValue(xml, QStringLiteral("w:sz"), halfPoints);
        // Complex scripts take their size from an element of their own and would not follow w:sz.
        writeValue(xml, QStringLiteral("w:szCs"), halfPoints);
        // The language for proofing, given separately for ordinary, East Asian and right-to-left
        // text.
        xml.writeEmptyElement(QStringLiteral("w:lang"));
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("ru-RU"));
        xml.writeAttribute(QStringLiteral("w:eastAsia"), QStringLiteral("en-US"));
        xml.writeAttribute(QStringLiteral("w:bidi"), QStringLiteral("ar-SA"));
        xml.writeEndElement();
        xml.writeEndElement();
        // The document's paragraphs have no space around them unless they say so.
        xml.writeStartElement(QStringLiteral("w:pPrDefault"));
        xml.writeStartElement(QStringLiteral("w:pPr"));
        xml.writeEmptyElement(QStringLiteral("w:spacing"));
        xml.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
        // With the rule "auto" the line height is in 240ths of a line, so 240 is single spacing.
        xml.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
        xml.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        // Opens a style and writes its name but leaves it open, so each call is followed by the
        // style's own elements and one end element. w:default makes it the style for content of
        // its type that names none.
        const auto style = [&xml](const char* type, const char* id, const char* name) {
            xml.writeStartElement(QStringLiteral("w:style"));
            xml.writeAttribute(QStringLiteral("w:type"), QLatin1StringView(type));
            xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("w:styleId"), QLatin1StringView(id));
            writeValue(xml, QStringLiteral("w:name"), QLatin1StringView(name));
        };
        style("paragraph", "Normal", "Normal");
        xml.writeEmptyElement(QStringLiteral("w:qFormat"));
        xml.writeEndElement();
        style("character", "DefaultParagraphFont", "Default Paragraph Font");
        xml.writeEmptyElement(QStringLiteral("w:uiPriority"));
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("1"));
        // Keeps this style out of Word's list of styles until it is used; it is only there as the
        // default for runs.
        xml.writeEmptyElement(QStringLiteral("w:semiHidden"));
        xml.writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
        xml.writeEndElement();
        style("table", "TableNormal", "Normal Table");
        // Default table geometry: no indent, and cell margins at the sides only.
        xml.writeStartElement(QStringLiteral("w:tblPr"));
        xml.writeEmptyElement(QStringLiteral("w:tblInd"));
        xml.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        xml.writeStartElement(QStringLiteral("w:tblCellMar"));
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
            xml.writeEmptyElement(QLatin1StringView(side));
            // The letter after "w:" tells the side: l and r are left and right, t and b top and
            // bottom. The unit dxa is a twentieth of a point, so 108 is 5.4 points.
            const bool across = side[2] == 'l' || side[2] == 'r';
            xml.writeAttribute(QStringLiteral("w:w"),
                               across ? QStringLiteral("108") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// The tab distance is in twips, 1440 to the inch, so 720 puts a stop every half inch.
QByteArray settings(int tabTwips) {
    return written([&](QXmlStreamWriter& xml) {
        startPart(xml, QStringLiteral("w:settings"));
        writeValue(xml, QStringLiteral("w:defaultTabStop"), QString::number(tabTwips));
        writeValue(xml, QStringLiteral("w:characterSpacingControl"),
                   QStringLiteral("doNotCompress"));
        xml.writeStartElement(QStringLiteral("w:compat"));
        // Mode 15 is the layout of Word 2013 and later. Without this setting Word would open the
        // document in compatibility mode, with older layout rules.
        xml.writeEmptyElement(QStringLiteral("w:compatSetting"));
        xml.writeAttribute(QStringLiteral("w:name"), QStringLiteral("compatibilityMode"));
        xml.writeAttribute(QStringLiteral("w:uri"),
                           QStringLiteral("http://schemas.microsoft.com/office/word"));
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("15"));
        xml.writeEndElement();
    });
}

// One entry for each face in the order given; an empty list leaves a table without entries.
QByteArray fontTable(const QStringList& faces) {
    return written([&](QXmlStreamWriter& xml) {
        startPart(xml, QStringLiteral("w:fonts"));
        for (const QString& face : faces) {
            xml.writeStartElement(QStringLiteral("w:font"));
            xml.writeAttribute(QStringLiteral("w:name"), face);
            // Cyrillic: the text is Russian.
            writeValue(xml, QStringLiteral("w:charset"), QStringLiteral("CC"));
            xml.writeEndElement();
        }
    });
}

QByteArray coreProperties() {
    return written([&](QXmlStreamWriter& xml) {
        // This root uses prefixes throughout, as its children belong to other vocabularies than
        // the root itself. They are declared here because both the elements and the xsi:type value
        // below rely on them.
        xml.writeStartElement(QStringLiteral("cp:coreProperties"));
        xml.writeAttribute(
            QStringLiteral("xmlns:cp"),
            QStringLiteral(
                "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
        xml.writeAttribute(QStringLiteral("xmlns:dc"),
                           QStringLiteral("http://purl.org/dc/elements/1.1/"));
        xml.writeAttribute(QStringLiteral("xmlns:dcterms"),
                           QStringLiteral("http://purl.org/dc/terms/"));
        xml.writeAttribute(QStringLiteral("xmlns:dcmitype"),
                           QStringLiteral("http://purl.org/dc/dcmitype/"));
        xml.writeAttribute(QStringLiteral("xmlns:xsi"),
                           QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        // Taken once, so both dates are identical. The time has to be UTC, since the Z in the
        // format states it as such. It also makes the bytes differ from one save to the next.
        const QString now =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
        for (const char* name : {"dcterms:created", "dcterms:modified"}) {
            xml.writeStartElement(QLatin1StringView(name));
            // The core properties format requires this type on both dates; its value is itself a
            // prefixed name, hence the need for xmlns:dcterms.
            xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
            xml.writeCharacters(now);
            xml.writeEndElement();
        }
    });
}

// The extended properties, of which only the name of the writing application is given.
QByteArray appProperties() {
    return written([&](QXmlStreamWriter& xml) {
        startRoot(xml, QStringLiteral("Properties"),
                  QStringLiteral(
                      "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
        xml.writeAttribute(
            QStringLiteral("xmlns:vt"),
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"));
        xml.writeTextElement(QStringLiteral("Application"), QStringLiteral("Quorvandel"));
    });
}

} // namespace WordParts

} // namespace Quorvandel
