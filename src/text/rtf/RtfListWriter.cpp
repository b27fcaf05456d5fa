/*
 * Turns QTextLists into RTF markup, returned as byte strings with nothing kept between calls.
 * tables() numbers the lists from 1 by their place in the vector, and paragraphProperties() has to
 * be given that same number, since \lsN is what ties an item to its list. Both take the label's
 * kind, prefix, suffix and start from the list's format, so the list table and the \pn group
 * describe one label. All label text passes through encoded(), which escapes what RTF would read
 * as syntax.
 */
#include "text/rtf/RtfListWriter.h"

#include "text/DocumentTerms.h"
#include "text/ListLabels.h"
#include "text/plain/Cp1251.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextListFormat>

namespace Quorvandel {

namespace RtfListWriter {
namespace {

// \levelnfcN of a kind of label.
int levelFormat(int kind) {
    // kindOfFormat() in RtfLists.cpp reads these numbers back: a kind added here needs its case
    // there, or it returns as Decimal.
    switch (kind) {
    case ListLabel::UpperRoman:
        return 1;
    case ListLabel::LowerRoman:
        return 2;
    case ListLabel::UpperLatin:
        return 3;
    case ListLabel::LowerLatin:
        return 4;
    case ListLabel::DecimalZero:
        return 22;
    case ListLabel::Bullet:
        return 23;
    case ListLabel::LowerCyrillic:
        return 58;
    case ListLabel::UpperCyrillic:
        return 59;
    default:
        return 0;
    }
}

// The \pn word of a kind: the rich-edit control knows no Cyrillic letters, whose Latin twins
// come closest.
const char* numberingFormat(int kind) {
    // DecimalZero also falls to \pndec, so its leading zero survives only in the list table.
    switch (kind) {
    case ListLabel::UpperRoman:
        return "\\pnucrm";
    case ListLabel::LowerRoman:
        return "\\pnlcrm";
    case ListLabel::UpperLatin:
    case ListLabel::UpperCyrillic:
        return "\\pnucltr";
    case ListLabel::LowerLatin:
    case ListLabel::LowerCyrillic:
        return "\\pnlcltr";
    default:
        return "\\pndec";
    }
}

QByteArray hexByte(int value) {
    static const char hex[] = "0123456789abcdef";
    return QByteArray("\\'") + hex[(value >> 4) & 15] + hex[value & 15];
}

// Text inside a group of its own: ASCII as it is, the rest as Windows-1251 bytes or, where that
// lacks them, as \uN with a question mark for older readers. Each character is one unit of a
// level text.
QByteArray encoded(QStringView text, bool unicodeOnly) {
    // With unicodeOnly no letter becomes a \'hh byte, which in a level text could be taken for a
    // count or a level's placeholder.
    QByteArray out;
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        // A bare ';' would end the level text early; as \'3b it reaches the reader as a byte unit,
        // not as the terminator.
        if (ch == u'\\' || ch == u'{' || ch == u'}' || ch == u';') {
            out += hexByte(ch);
        } else if (ch >= 0x20 && ch < 0x80) {
            out += char(ch);
        } else if (const std::optional<char> b = Cp1251::encodeChar(ch);
                   b && !unicodeOnly && ch >= 0x80) {
            out += hexByte(static_cast<unsigned char>(*b));
        } else if (ch >= 0x20) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(ch)) + " ?";
        }
    }
    return out;
}

} // namespace

int hangTwips(const QTextList& list) {
    return DocumentTerms::pixelsToTwips(list.format().doubleProperty(ListLabels::HangProperty));
}

QByteArray tables(const std::vector<const QTextList*>& lists) {
    if (lists.empty())
        return {};
    QByteArray out = "{\\*\\listtable";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const QTextListFormat format = lists[i]->format();
        const ListLabel label = ListLabels::labelOf(format);
        const int hang = hangTwips(*lists[i]);
        const bool numbered = label.kind != ListLabel::Bullet;
        out += "\r\n{\\list\\listtemplateid" + QByteArray::number(qsizetype(i + 1));
        // The list's own level is the item's; the others, which no item uses, look the same.
        for (int level = 0; level < 9; ++level) {
            const QString before = numbered ? label.prefix : label.bullet;
            const QString after = numbered ? label.suffix : QString();
            // The number counts as one unit whatever its digits: "(" and ")" around it give 3,
            // written at level 0 as \'03(\'00).
            const qsizetype length = before.size() + (numbered ? 1 : 0) + after.size();
            out += "{\\listlevel\\levelnfc" + QByteArray::number(levelFormat(label.kind)) +
                   "\\levelnfcn" + QByteArray::number(levelFormat(label.kind)) +
                   "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" +
                   QByteArray::number(ListLabels::startOf(format)) + "{\\leveltext" +
                   hexByte(int(std::min<qsizetype>(length, 255))) + encoded(before, true);
            // The placeholder is the level's index, 0 to 8, which the reader replaces with that
            // level's current number.
            if (numbered)
                out += hexByte(level);
            out += encoded(after, true) + ";}{\\levelnumbers";
            // Where the placeholder stands, counting the length byte as 0: after the prefix "(" it
            // is 2. A bullet has none, so its group stays empty.
            if (numbered)
                out += hexByte(int(std::min<qsizetype>(before.size() + 1, 255)));
            // The negative first-line indent cancels the left one: a hang of 360 puts the label at
            // 0 and the text at 360.
            out += ";}\\fi" + QByteArray::number(-hang) + "\\li" + QByteArray::number(hang) + '}';
        }
        out += "{\\listname ;}\\listid" + QByteArray::number(qsizetype(i + 1)) + '}';
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Must match the \listid written above. Starting at 1 matters, as RtfListTable drops an
        // override numbered 0.
        const QByteArray id = QByteArray::number(qsizetype(i + 1));
        out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    out += "}\r\n";
    return out;
}

QByteArray paragraphProperties(const QTextList& list, int number) {
    const QTextListFormat format = list.format();
    const ListLabel label = ListLabels::labelOf(format);
    QByteArray out = "\\ls" + QByteArray::number(number) + "\\ilvl" +
                     QByteArray::number(ListLabels::levelOf(format)) + "{\\*\\pn";
    if (label.kind == ListLabel::Bullet) {
        out += "\\pnlvlblt\\pnindent" + QByteArray::number(hangTwips(list)) + "{\\pntxtb " +
               encoded(label.bullet, false) + '}';
    } else {
        // The \pn group carries no nesting; only \ilvl does.
        out += "\\pnlvlbody\\pnindent" + QByteArray::number(hangTwips(list)) + "\\pnstart" +
               QByteArray::number(ListLabels::startOf(format)) + numberingFormat(label.kind);
        if (!label.prefix.isEmpty())
            out += "{\\pntxtb " + encoded(label.prefix, false) + '}';
        if (!label.suffix.isEmpty())
            out += "{\\pntxta " + encoded(label.suffix, false) + '}';
    }
    out += '}';
    return out;
}

QByteArray labelGroup(const QTextBlock& block) {
    // The label is fixed text with its number already worked out; RtfLists.cpp discards it when
    // the paragraph proves to be a list item.
    return "{\\pntext " + encoded(ListLabels::labelText(block), false) + "\\tab}";
}

} // namespace RtfListWriter

} // namespace Quorvandel
