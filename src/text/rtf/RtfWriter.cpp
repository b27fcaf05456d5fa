/*
 * Turns a QTextDocument into RTF in one pass. toRtf makes a Writer, whose write() walks the root
 * frame and sends blocks and tables to m_body, while fonts, colours and lists get their numbers
 * when first met. The tables for these are then put in front of the body, where a reader needs
 * them. The writer remembers the character and paragraph properties written last and leaves out
 * what has not changed, so this memory has to match what the RTF says at that point.
 */
#include "text/rtf/RtfWriter.h"

#include "text/DocumentPictures.h"
#include "text/DocumentTerms.h"
#include "text/WrittenParagraphs.h"
#include "text/plain/Cp1251.h"
#include "text/rtf/RtfListWriter.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <vector>

namespace Quorvandel {

namespace RtfWriter {
namespace {

// The defaults are what a reader starts with: font 0 by \deff0, 12 points, everything else off.
// m_chars begins with them, so the first text writes only its differences.
struct CharProps {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // 0 is the base line, 1 superscript, 2 subscript.
    int vertical = 0;
    // An index into the colour table, like background; 0 means the format sets no colour.
    int foreground = 0;
    int background = 0;
    bool operator==(const CharProps&) const = default;
};

// Compared as a whole: one different field makes block() write \pard and all properties again. A
// new field must be written there too, or its change would not show.
struct ParaProps {
    int align = 0; // 0 left, 1 centre, 2 right, 3 justify
    int left = 0;  // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    // The number for \sl, with lineMultiple for \slmult; at 0 neither is written.
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    int list = 0; // \lsN of the list the paragraph is an item of; 0 for none
    bool operator==(const ParaProps&) const = default;
};

// Serves one write(): body, tables and remembered formats build up in its members. It keeps a
// reference to the document, which must outlive it.
class Writer {
public:
    explicit Writer(const QTextDocument& document)
        : m_document(document)
        , m_defaultFont(document.defaultFont()) {
        // The default font must be the first one entered: index 0 is what \deff0 and a fresh
        // CharProps refer to.
        fontIndex(m_defaultFont.family());
        m_body.reserve(document.characterCount() * 2 + 256);
    }

    QByteArray write();

private:
    void frame(const QTextFrame& f);
    void table(const QTextTable& t);
    void block(const QTextBlock& b, bool inTable);
    void setChars(const QTextCharFormat& format);
    void text(QStringView text);
    void picture(const QTextImageFormat& format);
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    int listNumber(const QTextList* list);
    // The blank that may have to end the word is left to raw(), which knows the next character.
    void word(const char* name) {
        m_body += '\\';
        m_body += name;
        m_delimit = true;
    }
    void word(const char* name, int value) {
        m_body += '\\';
        m_body += name;
        m_body += QByteArray::number(value);
        m_delimit = true;
    }
    void flag(const char* name, bool on) {
        if (on)
            word(name);
        else
            word(name, 0);
    }
    // After \b, an x gives "\b x" but a bracket gives "\b(". A blank of the text needs one more in
    // front, as readers swallow the first.
    void raw(char c) {
        // Letters and digits would extend the word, a hyphen would give it a parameter.
        if (m_delimit && (c == ' ' || c == '-' || isalnum(static_cast<unsigned char>(c))))
            m_body += ' ';
        m_delimit = false;
        m_body += c;
    }
    static void appendEscaped(QByteArray& out, QStringView text);

    const QTextDocument& m_document;
    const QFont m_defaultFont;
    QByteArray m_body;
    // True while the last thing written is a control word that a following character could extend.
    // Code that adds to m_body directly has to clear it once something else has ended the word.
    bool m_delimit = false;
    bool m_paragraphOpen = false; // a paragraph was written that no \par, \cell or \row ended
    // The properties last written to m_body; setChars writes the difference from these.
    CharProps m_chars;
    ParaProps m_para;
    // False makes the next block write its properties even if they equal m_para.
    bool m_havePara = false;
    // The tables in the order written, and each entry's index: a document may use thousands.
    std::vector<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    // A list's place here plus one is its \ls number, so the order must not change.
    std::vector<const QTextList*> m_lists;
    QHash<const QTextList*, int> m_listNumbers;
};

// Leaves inTable and list at their defaults; block() fills them in.
ParaProps paraPropsOf(const QTextBlockFormat& f, const QTextDocument& document) {
    const ParagraphFormat m = WrittenParagraphs::measuresOf(f, document);
    ParaProps p;
    p.align = m.align;
    p.left = m.leftIndent;
    p.right = m.rightIndent;
    p.first = m.firstIndent;
    p.before = m.spaceBefore;
    p.after = m.spaceAfter;
    p.lineSpacing = m.lineSpacing;
    p.lineMultiple = m.lineMultiple;
    return p;
}

QByteArray Writer::write() {
    // Has to run first, since the walk is what fills m_fonts, m_colors and m_lists.
    frame(*m_document.rootFrame());

    // The tables are known once the body is written; they go in front of it.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f";
        out += QByteArray::number(qsizetype(i));
        // Charset 204 is the Russian one and matches the Windows-1251 bytes written as \'xx in
        // names and text.
        out += "\\fnil\\fcharset204 ";
        appendEscaped(out, m_fonts[i]);
        out += ";}";
    }
    out += "}\r\n";
    if (!m_colors.empty()) {
        // The lone semicolon is entry 0, the automatic colour.
        out += "{\\colortbl ;";
        for (const QColor& c : m_colors) {
            out += "\\red";
            out += QByteArray::number(c.red());
            out += "\\green";
            out += QByteArray::number(c.green());
            out += "\\blue";
            out += QByteArray::number(c.blue());
            out += ';';
        }
        out += "}\r\n";
    }
    out += RtfListWriter::tables(m_lists);
    out += "\\viewkind4\\uc1";
    out.reserve(out.size() + m_body.size() + 3);
    out += m_body;
    out += "}\r\n";
    return out;
}

void Writer::frame(const QTextFrame& f) {
    WrittenParagraphs::walk(
        f, [this](const QTextBlock& b) { block(b, false); },
        [this](const QTextTable& t) { table(t); });
}

// A row is \trowd with each cell's right edge, then each cell's paragraphs, the last closed by
// \cell, then \row. Columns share the text width equally: a document keeps no widths of its own
// that a word processor would take over.
void Writer::table(const QTextTable& t) {
    // The paragraph before the table is closed here, or its text would run on into the first row.
    if (m_paragraphOpen) {
        m_body += "\r\n";
        word("par");
        m_paragraphOpen = false;
    }
    constexpr int kTextWidth = 9600; // twips: A4 less margins of 2 cm
    // At least 1, because the cell edges are divided by it.
    const int columns = std::max(t.columns(), 1);
    for (int row = 0; row < t.rows(); ++row) {
        m_body += "\r\n";
        word("trowd");
        word("trgaph", 108);
        for (int column = 1; column <= columns; ++column) {
            for (const char* side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                // The style and width words apply to the side named just before them, so the order
                // is fixed.
                word(side);
                word("brdrs");
                word("brdrw", 10);
            }
            // Edges are counted from the left, not cell by cell: three columns give 3200, 6400 and
            // 9600. Multiplying first makes the last edge exactly the full width.
            word("cellx", kTextWidth * column / columns);
        }
        for (int column = 0; column < t.columns(); ++column) {
            // For a position covered by a span, cellAt returns the covering cell. Its text is
            // written only at its own first row and column, or it would be repeated at every
            // position it covers.
            const QTextTableCell cell = t.cellAt(row, column);
            // A cell spanned over by its neighbour still ends with \cell, empty. The blocks of a
            // table inside the cell become the cell's paragraphs.
            if (cell.row() == row && cell.column() == column) {
                for (QTextBlock b = m_document.findBlock(cell.firstPosition());
                     b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
                    block(b, true);
            }
            word("cell");
            // \cell has ended the cell's last paragraph, so the next block must not put a \par
            // before itself.
            m_paragraphOpen = false;
        }
        word("row");
    }
    // What follows starts a paragraph of its own, outside the table.
    m_havePara = false;
}

void Writer::block(const QTextBlock& b, bool inTable) {
    // A paragraph is ended by the one after it, not by itself. The last one thus gets no \par,
    // which would add an empty paragraph when read back.
    if (m_paragraphOpen) {
        // The line break goes before the word, so that the blank that ends it is unambiguous.
        m_body += "\r\n";
        word("par");
    }
    m_paragraphOpen = true;
    ParaProps p = paraPropsOf(b.blockFormat(), m_document);
    p.inTable = inTable;
    const QTextList* list = b.textList();
    if (list) {
        p.list = listNumber(list);
        // The first line leaves the label its room in the document; RTF hangs the label instead.
        p.first = DocumentTerms::paragraphTwips(qint64(p.first) - RtfListWriter::hangTwips(*list));
    }
    // RTF paragraphs keep the properties of the one before, so an equal paragraph needs no words
    // at all.
    if (!m_havePara || !(p == m_para)) {
        m_havePara = true;
        m_para = p;
        word("pard");
        if (p.inTable)
            word("intbl");
        // Indexed by align, which must be 0 to 3. Left needs no word after \pard, and the test
        // below keeps the null entry from being used.
        static const char* const aligns[] = {nullptr, "qc", "qr", "qj"};
        if (p.align != 0)
            word(aligns[p.align]);
        if (p.left != 0)
            word("li", p.left);
        if (p.right != 0)
            word("ri", p.right);
        if (p.first != 0)
            word("fi", p.first);
        if (p.before != 0)
            word("sb", p.before);
        if (p.after != 0)
            word("sa", p.after);
        if (p.lineSpacing != 0) {
            word("sl", p.lineSpacing);
            word("slmult", p.lineMultiple ? 1 : 0);
        }
        if (list) {
            m_body += RtfListWriter::paragraphProperties(*list, p.list);
            m_delimit = false;
        }
    }
    // The label stands before the text, in the look of its first character.
    bool labelDue = list != nullptr;
    // Called for each fragment but writes once, after setChars has set the look.
    const auto label = [&] {
        if (!labelDue)
            return;
        labelDue = false;
        m_body += RtfListWriter::labelGroup(b);
        m_delimit = false;
    };
    bool any = false;
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        any = true;
        const QTextCharFormat format = fragment.charFormat();
        setChars(format);
        label();
        if (format.isImageFormat()) {
            // one object replacement character per picture
            const QTextImageFormat image = format.toImageFormat();
            for (qsizetype i = 0; i < fragment.length(); ++i)
                picture(image);
        } else {
            text(fragment.text());
        }
    }
    // An empty paragraph has no fragment to take a format from, so the block's own is used; an
    // empty list item gets its label here as well.
    if (!any) {
        setChars(b.charFormat());
        label();
    }
}

void Writer::setChars(const QTextCharFormat& format) {
    // What the format leaves unset is taken from the document's default font.
    const QFont font = format.font().resolve(m_defaultFont);
    CharProps c;
    c.font = fontIndex(font.family());
    // A font sized in pixels has no positive point size; it is written as 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    // RTF counts half points, so 10.5 points become 21.
    c.halfPoints = qRound(std::clamp(points * 2, 1.0, 3276.0));
    // RTF knows only bold or not bold, so weights from DemiBold up count as bold.
    c.bold = font.weight() >= QFont::DemiBold;
    c.italic = font.italic();
    c.underline = font.underline();
    c.strike = font.strikeOut();
    const auto vertical = format.verticalAlignment();
    c.vertical = vertical == QTextCharFormat::AlignSuperScript ? 1
                 : vertical == QTextCharFormat::AlignSubScript ? 2
                                                               : 0;
    // Without a brush the index stays 0 and the colour table gets no entry.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        c.foreground = colorIndex(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        c.background = colorIndex(format.background().color());
    if (c == m_chars)
        return;
    // A reference, not a copy, so m_chars may only be updated after the last comparison.
    const CharProps& o = m_chars;
    if (c.font != o.font)
        word("f", c.font);
    if (c.halfPoints != o.halfPoints)
        word("fs", c.halfPoints);
    if (c.bold != o.bold)
        flag("b", c.bold);
    if (c.italic != o.italic)
        flag("i", c.italic);
    if (c.underline != o.underline)
        word(c.underline ? "ul" : "ulnone");
    if (c.strike != o.strike)
        flag("strike", c.strike);
    // Going from superscript to subscript writes \sub alone; \nosupersub is for the return to the
    // base line.
    if (c.vertical != o.vertical)
        word(c.vertical == 1 ? "super" : c.vertical == 2 ? "sub" : "nosupersub");
    if (c.foreground != o.foreground)
        word("cf", c.foreground);
    if (c.background != o.background)
        word("highlight", c.background);
    m_chars = c;
}

void Writer::text(QStringView text) {
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        switch (ch) {
        case u'\\':
        case u'{':
        case u'}':
            // The backslash ends any word before it, so no blank is needed.
            m_body += '\\';
            m_body += char(ch);
            m_delimit = false;
            continue;
        case u'\t':
            word("tab");
            continue;
        case 0x2028:
            word("line");
            continue;
        case 0x2029:
            word("par");
            continue;
        // This character marks the place of an object and has no text of its own; block() sends
        // image fragments to picture().
        case 0xFFFC:
            continue;
        default:
            break;
        }
        if (ch < 0x20)
            continue;
        if (ch < 0x80) {
            raw(char(ch));
            continue;
        }
        if (const std::optional<char> b = Cp1251::encodeChar(ch)) {
            static const char hex[] = "0123456789abcdef";
            // Unsigned, because a negative char would make the shift below give a negative index.
            // U+0410 is byte 0xC0 in Windows-1251, so hex[12] and hex[0] give \'c0.
            const auto v = static_cast<unsigned char>(*b);
            m_body += "\\'";
            m_body += hex[v >> 4];
            m_body += hex[v & 15];
            m_delimit = false;
        } else {
            // \uN takes a signed 16-bit number; the ? is the fallback older readers show
            word("u", static_cast<qint16>(ch));
            m_body += '?';
            m_delimit = false;
        }
    }
}

void Writer::picture(const QTextImageFormat& format) {
    const std::optional<DocumentPictures::Stored> pic =
        DocumentPictures::stored(m_document, format);
    // A picture that cannot be found in the document leaves no trace in the RTF.
    if (!pic)
        return;
    using K = DocumentTerms::PictureKind;
    m_body += "{\\pict";
    switch (pic->kind) {
    case K::Jpeg:
        m_body += "\\jpegblip";
        break;
    case K::Emf:
        m_body += "\\emfblip";
        break;
    case K::Wmf:
        m_body += "\\wmetafile" + QByteArray::number(pic->mappingMode > 0 ? pic->mappingMode : 8);
        break;
    case K::Dib:
        m_body += "\\dibitmap0";
        break;
    default:
        m_body += "\\pngblip";
        break;
    }
    // The line break at the end is needed: hex digits directly after \pichgoal would be read as
    // part of its number.
    m_body += "\\picw" + QByteArray::number(pic->nativeWidth) + "\\pich" +
              QByteArray::number(pic->nativeHeight) + "\\picwgoal" +
              QByteArray::number(pic->goalWidth) + "\\pichgoal" +
              QByteArray::number(pic->goalHeight) + "\r\n";
    const QByteArray hex = pic->data.toHex();
    // 128 digits, or 64 bytes, to a line; 200 digits give lines of 128 and 72.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += QByteArrayView(hex).sliced(i, std::min<qsizetype>(128, hex.size() - i));
        m_body += "\r\n";
    }
    m_body += '}';
    m_delimit = false;
}

int Writer::fontIndex(const QString& family) {
    if (const auto it = m_fontIndex.constFind(family); it != m_fontIndex.cend())
        return *it;
    // Taken before the push, so fonts count from 0, unlike lists and colours.
    const int index = int(m_fonts.size());
    m_fontIndex.insert(family, index);
    m_fonts.push_back(family);
    return index;
}

// Lists are numbered in the order their first items come, from 1.
int Writer::listNumber(const QTextList* list) {
    if (const auto it = m_listNumbers.constFind(list); it != m_listNumbers.cend())
        return *it;
    m_lists.push_back(list);
    // Taken after the push, so the first list is 1 and 0 stays free for paragraphs outside lists.
    const int number = int(m_lists.size());
    m_listNumbers.insert(list, number);
    return number;
}

// Index 0 of the colour table is the automatic colour; the document's colours start at 1.
int Writer::colorIndex(const QColor& color) {
    // The key is the opaque RGB value, so colours that differ only in alpha or colour model share
    // one entry.
    const QColor rgb = color.toRgb();
    if (const auto it = m_colorIndex.constFind(rgb.rgb()); it != m_colorIndex.cend())
        return *it;
    m_colors.push_back(rgb);
    const int index = int(m_colors.size());
    m_colorIndex.insert(rgb.rgb(), index);
    return index;
}

// Used for font names in the font table, where a plain semicolon would end the name; it is written
// as \'3b instead. Control characters are dropped. Each value given in hex here is at least 0x3b,
// so it has the two digits that \' requires.
void Writer::appendEscaped(QByteArray& out, QStringView text) {
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        if (ch == u'\\' || ch == u'{' || ch == u'}' || ch == u';') {
            out += "\\'" + QByteArray::number(int(ch), 16);
        } else if (ch >= 0x20 && ch < 0x80) {
            out += char(ch);
        } else if (const std::optional<char> b = Cp1251::encodeChar(ch); b && ch >= 0x80) {
            out += "\\'" + QByteArray::number(static_cast<unsigned char>(*b), 16);
        } else if (ch >= 0x80) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(ch)) + '?';
        }
    }
}

} // namespace

QByteArray toRtf(const QTextDocument& document) {
    // A new Writer for each call, so no numbering or format carries over between documents.
    return Writer(document).write();
}

} // namespace RtfWriter

} // namespace Quorvandel
