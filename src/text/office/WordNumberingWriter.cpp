/*
 * Writes the lists of a document as word/numbering.xml and the reference each list item makes to
 * it. part() writes one definition per list and then one instance per definition, and writeItem()
 * puts the instance number and the list's level into a paragraph's properties. The two agree only
 * if the caller passes writeItem() the list's place in the vector plus one. Labels, start numbers
 * and levels are taken from the list's format through ListLabels.
 */
#include "text/office/WordNumberingWriter.h"

#include "text/ListLabels.h"
#include "text/ListNumbering.h"
#include "text/office/WordParts.h"
#include "text/rtf/RtfListWriter.h"

#include <QTextList>
#include <QTextListFormat>
#include <QXmlStreamWriter>

namespace Quorvandel {

namespace WordNumberingWriter {
namespace {

// w:numFmt of a kind of label.
QString numberFormat(int kind) {
    // The counterpart of kindOf() in the reader for these kinds. Plain decimal and any kind
    // without a case here come out as "decimal".
    switch (kind) {
    case ListLabel::Bullet:
        return QStringLiteral("bullet");
    case ListLabel::DecimalZero:
        return QStringLiteral("decimalZero");
    case ListLabel::LowerLatin:
        return QStringLiteral("lowerLetter");
    case ListLabel::UpperLatin:
        return QStringLiteral("upperLetter");
    case ListLabel::LowerRoman:
        return QStringLiteral("lowerRoman");
    case ListLabel::UpperRoman:
        return QStringLiteral("upperRoman");
    case ListLabel::LowerCyrillic:
        return QStringLiteral("russianLower");
    case ListLabel::UpperCyrillic:
        return QStringLiteral("russianUpper");
    default:
        return QStringLiteral("decimal");
    }
}

// Writes one w:lvl. The child elements follow the order Word's schema sets: start, format, text,
// alignment, then paragraph properties.
void writeLevel(QXmlStreamWriter& xml, const QTextList& list, int level) {
    const QTextListFormat format = list.format();
    const ListLabel label = ListLabels::labelOf(format);
    const bool numbered = label.kind != ListLabel::Bullet;
    xml.writeStartElement(QStringLiteral("w:lvl"));
    xml.writeAttribute(QStringLiteral("w:ilvl"), QString::number(level));
    WordParts::writeValue(xml, QStringLiteral("w:start"),
                          QString::number(ListLabels::startOf(format)));
    WordParts::writeValue(xml, QStringLiteral("w:numFmt"), numberFormat(label.kind));
    // The prefix holds the numbers of the levels above as text: the level shows its own alone.
    const QString text =
        numbered ? label.prefix + u'%' + QString::number(level + 1) + label.suffix : label.bullet;
    // Levels count from 0 here but placeholders from 1. At level 1, a prefix "2." and a suffix ")"
    // give "2.%2)", where Word replaces %2 with the item's number. A bullet's text has no
    // placeholder.
    WordParts::writeValue(xml, QStringLiteral("w:lvlText"), text);
    WordParts::writeValue(xml, QStringLiteral("w:lvlJc"), QStringLiteral("left"));
    const int hang = RtfListWriter::hangTwips(list);
    xml.writeStartElement(QStringLiteral("w:pPr"));
    xml.writeEmptyElement(QStringLiteral("w:ind"));
    // Equal left and hanging indents start the label at the paragraph's edge and the text's
    // further lines at the hang: with 360 the first line begins at 0 and the rest at 360.
    xml.writeAttribute(QStringLiteral("w:left"), QString::number(hang));
    xml.writeAttribute(QStringLiteral("w:hanging"), QString::number(hang));
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

// Definition ids count from 0 and instance ids from 1, because numId 0 switches numbering off in
// Word. The first list is thus definition 0 and instance 1. The pointers must be valid during the
// call; an empty vector gives a root without children.
QByteArray part(const std::vector<const QTextList*>& lists) {
    return WordParts::written([&](QXmlStreamWriter& xml) {
        WordParts::startPart(xml, QStringLiteral("w:numbering"));
        for (std::size_t i = 0; i < lists.size(); ++i) {
            xml.writeStartElement(QStringLiteral("w:abstractNum"));
            xml.writeAttribute(QStringLiteral("w:abstractNumId"), QString::number(i));
            WordParts::writeValue(xml, QStringLiteral("w:multiLevelType"),
                                  QStringLiteral("multilevel"));
            // All levels are made from the same list and differ only in their index and
            // placeholder, so the level writeItem() names has this list's label.
            for (int level = 0; level < kListLevels; ++level)
                writeLevel(xml, *lists[i], level);
            xml.writeEndElement();
        }
        // A second pass, since the schema wants all definitions ahead of the first instance.
        for (std::size_t i = 0; i < lists.size(); ++i) {
            xml.writeStartElement(QStringLiteral("w:num"));
            xml.writeAttribute(QStringLiteral("w:numId"), QString::number(i + 1));
            WordParts::writeValue(xml, QStringLiteral("w:abstractNumId"), QString::number(i));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

// Belongs inside an open w:pPr. The level comes from the same format part() reads, and w:ilvl goes
// before w:numId as the schema orders them.
void writeItem(QXmlStreamWriter& xml, const QTextList& list, int instance) {
    xml.writeStartElement(QStringLiteral("w:numPr"));
    WordParts::writeValue(xml, QStringLiteral("w:ilvl"),
                          QString::number(ListLabels::levelOf(list.format())));
    WordParts::writeValue(xml, QStringLiteral("w:numId"), QString::number(instance));
    xml.writeEndElement();
}

} // namespace WordNumberingWriter

} // namespace Quorvandel
