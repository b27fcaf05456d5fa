/*
 * Turns a QTextDocument into the UTF-8 XML of a Word document's main part, streamed through one
 * QXmlStreamWriter into one string. write() opens the document and its body, lets frame() pass
 * blocks to block() and tables to table(), and ends with the page setup. block() writes the
 * paragraph's properties, then reduces its fragments to RunLooks and opens a new run where the
 * look changes. On the way the writer gathers font families, pictures and lists, and the XML
 * refers to pictures and lists by their place in those collections, so their order must stay as it
 * is. The page mark's state passes from one block to the next, so blocks have to come once and in
 * document order.
 */
#include "text/office/WordBodyWriter.h"

#include "text/DocumentPictures.h"
#include "text/DocumentTerms.h"
#include "text/PageMark.h"
#include "text/WrittenParagraphs.h"
#include "text/office/WordNumberingWriter.h"
#include "text/office/WordParts.h"
#include "text/rtf/RtfListWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace Quorvandel {

namespace {

using DocumentTerms::paragraphTwips;
using DocumentTerms::pixelsToTwips;

// A4 with the margins the preview prints with unless told otherwise (10 mm), in twips.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kPageMargin = 567;
// 11906 - 2 * 567 = 10772 twips, the width that tables divide among their columns.
constexpr int kTextWidth = kPageWidth - 2 * kPageMargin;
// English Metric Units, in which DrawingML measures: 635 to the twip.
constexpr qint64 kEmuPerTwip = 635;

// Word counts font sizes in half points, so 10.5 points become 21. pointSizeF() is -1 for a font
// sized in pixels; such a font is taken as 12 points, which gives 24. The clamp keeps the result
// between 1 and 3276.
int halfPointsOf(const QFont& font) {
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    return qRound(std::clamp(points * 2, 1.0, 3276.0));
}

QString number(qint64 value) {
    return QString::number(value);
}

// name() gives "#rrggbb"; Word wants the six digits without the hash. Transparency is lost here.
QString hexColour(const QColor& colour) {
    return colour.toRgb().name(QColor::HexRgb).mid(1).toUpper();
}

// QXmlStreamWriter keeps the tag of an empty element open until something other than an attribute
// is written. Callers rely on this: the attributes they write straight after empty() belong to
// this element, so nothing may come between.
void empty(QXmlStreamWriter& xml, const char* name) {
    xml.writeEmptyElement(QLatin1StringView(name));
}

void value(QXmlStreamWriter& xml, const char* name, const QString& value) {
    WordParts::writeValue(xml, QLatin1StringView(name), value);
}

// Characters XML cannot hold (controls, lone surrogates, U+FFFE and U+FFFF) are left out.
bool isXmlChar(QStringView text, qsizetype i) {
    // The halves of a surrogate pair are judged one at a time, each by its neighbour in the same
    // text: a high one needs a low one after it, a low one needs a high one before it. Both halves
    // of a pair therefore pass, and a half at the wrong end of the text does not.
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
    return true;
}

} // namespace

// The stream writer appends to m_text, which already holds the XML declaration. The default font's
// family and half points are kept because runs state their own only where they differ.
WordBodyWriter::WordBodyWriter(const QTextDocument& document)
    : m_document(document)
    , m_defaultFont(document.defaultFont())
    , m_defaultHalfPoints(halfPointsOf(m_defaultFont))
    , m_text(WordParts::declaration())
    , m_xml(&m_text)
    , m_markLine(PageMark::line()) {
    // The default family comes first in the list of faces; runProperties() adds others as they
    // turn up.
    m_faces << m_defaultFont.family();
    // A guess of eight characters of output for each one of the document, plus a fixed part,
    // spares most of the regrowing of the string.
    m_text.reserve(document.characterCount() * 8 + 4096);
}

// To be called once per writer: m_text is not emptied, and the page state, pictures and lists
// carry on from where they were.
QByteArray WordBodyWriter::write() {
    WordParts::startPart(m_xml, QStringLiteral("w:document"));
    m_xml.writeStartElement(QStringLiteral("w:body"));
    frame(*m_document.rootFrame());
    // The section's properties must be the last child of w:body, so they follow the whole content.
    sectionProperties();
    // Closes whatever is still open, here w:body and the root element, which is why neither has an
    // end of its own above.
    m_xml.writeEndDocument();
    return m_text.toUtf8();
}

// Both callbacks write to the same stream, so the output has the order in which the walk calls
// them.
void WordBodyWriter::frame(const QTextFrame& f) {
    WrittenParagraphs::walk(
        f, [this](const QTextBlock& b) { block(b); }, [this](const QTextTable& t) { table(t); });
}

// Columns share the text width equally, as in the RTF the program writes. A cell merged over
// rows is a w:vMerge on each row it covers; one merged over columns spans them with w:gridSpan.
// The blocks of a table inside a cell become the cell's paragraphs.
void WordBodyWriter::table(const QTextTable& t) {
    const int columns = std::max(t.columns(), 1);
    // The division rounds down and the remainder is dropped: three columns get 3590 twips each,
    // and the table is 10770 wide instead of 10772. The table's width is therefore computed from
    // the columns, so that it agrees with the grid and the cells.
    const int columnWidth = kTextWidth / columns;
    QXmlStreamWriter& xml = m_xml;
    xml.writeStartElement(QStringLiteral("w:tbl"));
    xml.writeStartElement(QStringLiteral("w:tblPr"));
    xml.writeEmptyElement(QStringLiteral("w:tblW"));
    xml.writeAttribute(QStringLiteral("w:w"), number(qint64(columnWidth) * columns));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    xml.writeStartElement(QStringLiteral("w:tblBorders"));
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        empty(xml, side);
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        xml.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        xml.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
    }
    xml.writeEndElement();
    // With a fixed layout Word keeps the widths given here instead of fitting the columns to their
    // content.
    xml.writeEmptyElement(QStringLiteral("w:tblLayout"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("w:tblGrid"));
    for (int column = 0; column < columns; ++column) {
        xml.writeEmptyElement(QStringLiteral("w:gridCol"));
        xml.writeAttribute(QStringLiteral("w:w"), number(columnWidth));
    }
    xml.writeEndElement();
    for (int row = 0; row < t.rows(); ++row) {
        xml.writeStartElement(QStringLiteral("w:tr"));
        // The loop steps by the span of the cell found, so the columns a merged cell covers do not
        // get a w:tc of their own. The widths and spans of a row thus add up to the grid.
        for (int column = 0; column < t.columns();) {
            // For a position inside a merged cell cellAt() returns that merged cell, whose row()
            // is the row where it begins. The test for a continued cell below depends on this.
            const QTextTableCell cell = t.cellAt(row, column);
            // The span is cut at the table's right edge and is at least 1, so that the loop moves
            // on. With four columns of 2693 twips, a cell spanning two is written 5386 wide.
            const int span = std::max(1, std::min(cell.columnSpan(), t.columns() - column));
            xml.writeStartElement(QStringLiteral("w:tc"));
            xml.writeStartElement(QStringLiteral("w:tcPr"));
            xml.writeEmptyElement(QStringLiteral("w:tcW"));
            xml.writeAttribute(QStringLiteral("w:w"), number(qint64(columnWidth) * span));
            xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
            if (span > 1)
                value(xml, "w:gridSpan", number(span));
            // A cell that began in an earlier row gets a w:vMerge without a value, which means
            // that it continues the one above. The row where it begins says "restart". For a cell
            // over rows 1 to 3, row 1 restarts and rows 2 and 3 continue.
            const bool continued = cell.row() < row;
            if (continued)
                empty(xml, "w:vMerge");
            else if (cell.rowSpan() > 1)
                value(xml, "w:vMerge", QStringLiteral("restart"));
            xml.writeEndElement();
            bool any = false;
            // The content belongs to the row where the cell begins; writing it again in the
            // continued rows would repeat it and would also register its blocks twice with
            // startsPage().
            if (!continued) {
                for (QTextBlock b = m_document.findBlock(cell.firstPosition());
                     b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
                    block(b);
                    any = true;
                }
            }
            // Every cell holds a paragraph, the continued part of a merged one too.
            if (!any)
                empty(xml, "w:p");
            xml.writeEndElement();
            column += span;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The preview ends a page after the page mark and the empty line after it (without one, the
// page ends with the mark); the next block then starts a page, here as in Word.
bool WordBodyWriter::startsPage(const QTextBlock& b) {
    // A block's length counts its separator, so an empty block has length 1.
    const bool isEmpty = b.length() == 1;
    // Must run once for each block, in order, as it reads the state the previous block left and
    // replaces it. After mark, empty line, text: the mark sets m_afterMark, the empty line turns
    // that into m_pageDue, and the text starts the page. After mark, text: the text starts it at
    // once. After mark and two empty lines, the second empty line does.
    const bool starts = m_pageDue || (m_afterMark && !isEmpty);
    m_pageDue = m_afterMark && isEmpty;
    // The lengths are compared first, so that the text of most blocks need not be built.
    m_afterMark = b.length() - 1 == m_markLine.size() && b.text() == m_markLine;
    return starts;
}

// Neighbouring pieces of text that look the same in Word share a run.
void WordBodyWriter::block(const QTextBlock& b) {
    QXmlStreamWriter& xml = m_xml;
    xml.writeStartElement(QStringLiteral("w:p"));
    // The properties have to be the first child of w:p. startsPage() is called here, outside any
    // condition, because its state has to move on even when the paragraph needs no properties.
    paragraphProperties(b, startsPage(b));
    bool open = false;
    RunLook current;
    QString pending;
    // Text still pending belongs to the open run, so it is flushed before the run's end tag.
    // Without an open run this does nothing, and so it can be called before a picture and at the
    // end of the block alike.
    const auto closeRun = [&] {
        if (!open)
            return;
        flushText(pending);
        xml.writeEndElement();
        open = false;
    };
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const RunLook look = lookAt(fragment.charFormatIndex());
        // A picture gets a run of its own. Since closeRun() clears open, the text after it starts
        // a new run even if it looks like the text before.
        if (look.picture) {
            closeRun();
            // One object replacement character per picture.
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            for (qsizetype i = 0; i < fragment.length(); ++i) {
                xml.writeStartElement(QStringLiteral("w:r"));
                runProperties(look);
                picture(image);
                xml.writeEndElement();
            }
            continue;
        }
        // current has a meaning only while a run is open, hence the order of the two tests.
        if (!open || !(look == current)) {
            closeRun();
            xml.writeStartElement(QStringLiteral("w:r"));
            runProperties(look);
            current = look;
            open = true;
        }
        // The text may stay in pending after this call, so that the next fragment with an equal
        // look continues the same w:t.
        text(fragment.text(), pending);
    }
    closeRun();
    xml.writeEndElement();
}

WordBodyWriter::RunLook WordBodyWriter::lookOf(const QTextCharFormat& format) const {
    RunLook look;
    // Resolving against the default font fills in what the format does not set itself, so looks
    // can be compared with that font's family and size.
    const QFont font = format.font().resolve(m_defaultFont);
    look.family = font.family();
    look.halfPoints = halfPointsOf(font);
    // Word's bold is on or off, so weights from DemiBold up count as bold and lighter ones as not.
    look.bold = font.weight() >= QFont::DemiBold;
    look.italic = font.italic();
    look.underline = font.underline();
    look.strike = font.strikeOut();
    const auto vertical = format.verticalAlignment();
    look.vertical = vertical == QTextCharFormat::AlignSuperScript ? 1
                    : vertical == QTextCharFormat::AlignSubScript ? 2
                                                                  : 0;
    // A colour is kept only if the format sets a brush that paints. Otherwise the string stays
    // empty, which runProperties() reads as no colour of its own.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        look.foreground = hexColour(format.foreground().color());
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        look.background = hexColour(format.background().color());
    look.picture = format.isImageFormat();
    return look;
}

// Pieces of text share a few formats: each is looked at once.
WordBodyWriter::RunLook WordBodyWriter::lookAt(int formatIndex) {
    // The key is the format's index in the document's list of formats, so the kept looks hold as
    // long as the document is not changed while it is written.
    if (const auto it = m_looks.constFind(formatIndex); it != m_looks.cend())
        return *it;
    const RunLook look = lookOf(m_document.allFormats().at(formatIndex).toCharFormat());
    m_looks.insert(formatIndex, look);
    return look;
}

// Children of w:pPr have a fixed order in the schema: page break, numbering, tabs, spacing,
// indents, alignment, then the mark's run properties. A new property has to go in at its own
// place, not at the end.
void WordBodyWriter::paragraphProperties(const QTextBlock& b, bool breaksPage) {
    QXmlStreamWriter& xml = m_xml;
    const QTextBlockFormat f = b.blockFormat();
    const QTextList* list = b.textList();
    const ParagraphFormat m = WrittenParagraphs::measuresOf(f, m_document);
    const int left = m.leftIndent;
    const int right = m.rightIndent;
    int first = m.firstIndent;
    // The first line leaves the label its room in the document; Word hangs the label instead.
    if (list)
        first = paragraphTwips(qint64(first) - RtfListWriter::hangTwips(*list));
    const int before = m.spaceBefore;
    const int after = m.spaceAfter;
    const int line = std::abs(m.lineSpacing);
    // The sign of the line spacing carries its kind: a multiple is "auto", a negative value an
    // exact height and the rest a least height. The value itself is written without its sign.
    const char* rule = m.lineMultiple ? "auto" : m.lineSpacing < 0 ? "exact" : "atLeast";
    // Indexed by the paragraph's align, which has to be 0 to 3. The entry for 0 is null: no w:jc
    // is written and Word's own alignment stands. "both" is Word's word for justified.
    static const char* const kAlignments[] = {nullptr, "center", "right", "both"};
    const char* jc = kAlignments[m.align];
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    const bool isEmpty = b.length() == 1;
    const bool spaced = before != 0 || after != 0 || line != 0;
    // A list item gets its w:ind even when the indents are zero, because the paragraph's own
    // indent overrides the one of its numbering level.
    const bool indented = list || left != 0 || right != 0 || first != 0;
    // A paragraph with nothing to say gets no w:pPr at all. An empty one goes on, since the font
    // of its mark may set its height.
    if (!breaksPage && !list && tabs.isEmpty() && !spaced && !indented && !jc && !isEmpty)
        return;
    xml.writeStartElement(QStringLiteral("w:pPr"));
    if (breaksPage)
        empty(xml, "w:pageBreakBefore");
    // listInstance() gives the list its number on its first item, so this call also decides the
    // order of the lists.
    if (list)
        WordNumberingWriter::writeItem(xml, *list, listInstance(list));
    if (!tabs.isEmpty()) {
        xml.writeStartElement(QStringLiteral("w:tabs"));
        for (const QTextOption::Tab& tab : tabs) {
            empty(xml, "w:tab");
            // A delimiter tab becomes a decimal one; its delimiter character is not written.
            const char* kind = tab.type == QTextOption::RightTab       ? "right"
                               : tab.type == QTextOption::CenterTab    ? "center"
                               : tab.type == QTextOption::DelimiterTab ? "decimal"
                                                                       : "left";
            xml.writeAttribute(QStringLiteral("w:val"), QLatin1StringView(kind));
            xml.writeAttribute(QStringLiteral("w:pos"),
                               number(paragraphTwips(pixelsToTwips(tab.position))));
        }
        xml.writeEndElement();
    }
    if (spaced) {
        empty(xml, "w:spacing");
        if (before != 0)
            xml.writeAttribute(QStringLiteral("w:before"), number(before));
        if (after != 0)
            xml.writeAttribute(QStringLiteral("w:after"), number(after));
        if (line != 0) {
            xml.writeAttribute(QStringLiteral("w:line"), number(line));
            xml.writeAttribute(QStringLiteral("w:lineRule"), QLatin1StringView(rule));
        }
    }
    if (indented) {
        empty(xml, "w:ind");
        xml.writeAttribute(QStringLiteral("w:left"), number(left));
        xml.writeAttribute(QStringLiteral("w:right"), number(right));
        // Word has two attributes for the first line, both taking positive values, so the sign
        // chooses between them. The negation is done in 64 bits, where the lowest int has a
        // positive counterpart.
        if (first < 0)
            xml.writeAttribute(QStringLiteral("w:hanging"), number(-qint64(first)));
        else
            xml.writeAttribute(QStringLiteral("w:firstLine"), number(first));
    }
    if (jc)
        value(xml, "w:jc", QLatin1StringView(jc));
    // An empty line is as high as its mark's font.
    if (isEmpty)
        runProperties(lookOf(b.charFormat()));
    xml.writeEndElement();
}

// Writes what differs from the default family and size and what is switched on; a look with
// neither gets no w:rPr. As in w:pPr, the schema fixes the order of the children, so the sequence
// of the tests below matters.
void WordBodyWriter::runProperties(const RunLook& look) {
    QXmlStreamWriter& xml = m_xml;
    const bool ownFace = look.family != m_defaultFont.family();
    if (!ownFace && look.halfPoints == m_defaultHalfPoints && !look.bold && !look.italic &&
        !look.underline && !look.strike && look.foreground.isEmpty() && look.background.isEmpty() &&
        look.vertical == 0)
        return;
    xml.writeStartElement(QStringLiteral("w:rPr"));
    if (ownFace) {
        // m_faces holds a family once, in the order of first use.
        if (!m_faces.contains(look.family))
            m_faces << look.family;
        empty(xml, "w:rFonts");
        // Word chooses a font by the script of the characters. Naming the family for the four
        // groups keeps one run from falling into several fonts.
        for (const char* script : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
            xml.writeAttribute(QLatin1StringView(script), look.family);
    }
    if (look.bold)
        empty(xml, "w:b");
    if (look.italic)
        empty(xml, "w:i");
    if (look.strike)
        empty(xml, "w:strike");
    if (!look.foreground.isEmpty())
        value(xml, "w:color", look.foreground);
    if (look.halfPoints != m_defaultHalfPoints)
        value(xml, "w:sz", number(look.halfPoints));
    if (look.underline)
        value(xml, "w:u", QStringLiteral("single"));
    if (!look.background.isEmpty()) {
        empty(xml, "w:shd");
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
        xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        xml.writeAttribute(QStringLiteral("w:fill"), look.background);
    }
    if (look.vertical != 0) {
        value(xml, "w:vertAlign",
              look.vertical == 1 ? QStringLiteral("superscript") : QStringLiteral("subscript"));
    }
    xml.writeEndElement();
}

// Tabs and line breaks are elements of their own between pieces of text; the text after the
// last of them stays pending, for the run's next piece to go on.
void WordBodyWriter::text(QStringView text, QString& pending) {
    qsizetype from = 0; // the text since the last character that is not written as it stands
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Most text passes here and is copied in whole stretches. From U+2028 on characters are
        // looked at singly, which includes ordinary ones such as Chinese; those that may stay are
        // added one by one below.
        const bool plain = c >= 0x20 && c < 0x2028 && !QChar::isSurrogate(c);
        if (plain)
            continue;
        // Take "ab", tab, "cd": at the tab "ab" is added to pending and flushed, w:tab is written,
        // and "cd" is left pending after the loop. from then points past the tab, so the character
        // itself is not copied.
        pending += text.sliced(from, i - from);
        from = i + 1;
        if (c == u'\t' || c == 0x2028 || c == 0x2029) {
            flushText(pending);
            empty(m_xml, c == u'\t' ? "w:tab" : "w:br");
        } else if (c != 0xFFFC && c >= 0x20 && isXmlChar(text, i)) {
            pending += QChar(c);
        }
    }
    pending += text.sliced(from);
}

// Has to be called with a w:r open, as w:t is its child. Empty text writes nothing, so tabs in a
// row do not leave empty elements between them.
void WordBodyWriter::flushText(QString& pending) {
    if (pending.isEmpty())
        return;
    m_xml.writeStartElement(QStringLiteral("w:t"));
    // Word drops blanks at either end of a text unless told to keep them.
    if (pending.front() == u' ' || pending.back() == u' ')
        m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    m_xml.writeCharacters(pending);
    m_xml.writeEndElement();
    // Empties the string but keeps its memory for the next piece.
    pending.resize(0);
}

// The same picture shown again is stored once; each place shows it at its own size.
int WordBodyWriter::pictureIndex(const QTextImageFormat& format, QSize& twips) {
    // Returns the picture's place in m_media, or -1 if it cannot be had from the document.
    // Pictures are told apart by the format's name alone. A failure is not remembered, so the same
    // name is tried again at its next place.
    const QString name = format.name();
    if (const auto it = m_mediaIndex.constFind(name); it != m_mediaIndex.cend()) {
        // The size from the first showing serves where this format does not give both a width and
        // a height.
        twips = m_mediaTwips.value(name);
        if (format.width() > 0 && format.height() > 0)
            twips = QSize(pixelsToTwips(format.width()), pixelsToTwips(format.height()));
        return *it;
    }
    const std::optional<DocumentPictures::Stored> pic =
        DocumentPictures::storedBitmap(m_document, format);
    if (!pic)
        return -1;
    // The index counts from 0 and the file names from 1: the first picture is image1. The index
    // also makes the relationship id in picture(), so entries of m_media must not be moved or
    // removed.
    const int index = int(m_media.size());
    const bool jpeg = pic->kind == DocumentTerms::PictureKind::Jpeg;
    m_media.push_back({QStringLiteral("image") + number(index + 1) +
                           (jpeg ? QStringLiteral(".jpeg") : QStringLiteral(".png")),
                       pic->data});
    twips = QSize(pic->goalWidth, pic->goalHeight);
    m_mediaIndex.insert(name, index);
    m_mediaTwips.insert(name, twips);
    return index;
}

// Writes the w:drawing inside the run that block() has opened. A picture that cannot be stored
// leaves that run without a drawing. The prefixes w, wp and r are not declared here and have to
// come from the root element.
void WordBodyWriter::picture(const QTextImageFormat& format) {
    QSize twips;
    const int index = pictureIndex(format, twips);
    if (index < 0)
        return;
    QXmlStreamWriter& xml = m_xml;
    // An inch is 1440 twips, and 1440 * 635 = 914400 units. A size of zero or less counts as one
    // twip, so that the extent stays positive, and the product is taken in 64 bits.
    const QString cx = number(std::max<qint64>(1, twips.width()) * kEmuPerTwip);
    const QString cy = number(std::max<qint64>(1, twips.height()) * kEmuPerTwip);
    // Counts places, not stored pictures: one picture shown twice gets two ids, as ids of drawings
    // should differ within the document.
    const QString id = number(++m_drawings);
    const QString zero = QStringLiteral("0");
    xml.writeStartElement(QStringLiteral("w:drawing"));
    xml.writeStartElement(QStringLiteral("wp:inline"));
    for (const char* side : {"distT", "distB", "distL", "distR"})
        xml.writeAttribute(QLatin1StringView(side), zero);
    xml.writeEmptyElement(QStringLiteral("wp:extent"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEmptyElement(QStringLiteral("wp:effectExtent"));
    for (const char* side : {"l", "t", "r", "b"})
        xml.writeAttribute(QLatin1StringView(side), zero);
    xml.writeEmptyElement(QStringLiteral("wp:docPr"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Рисунок ") + id);
    xml.writeStartElement(QStringLiteral("wp:cNvGraphicFramePr"));
    xml.writeEmptyElement(QStringLiteral("a:graphicFrameLocks"));
    xml.writeAttribute(QStringLiteral("xmlns:a"),
                       QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    xml.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    xml.writeEndElement();
    // The prefix declared on a:graphicFrameLocks ended with that element, so it is declared again
    // for this branch.
    xml.writeStartElement(QStringLiteral("a:graphic"));
    xml.writeAttribute(QStringLiteral("xmlns:a"),
                       QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    xml.writeStartElement(QStringLiteral("a:graphicData"));
    xml.writeAttribute(QStringLiteral("uri"),
                       QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    xml.writeStartElement(QStringLiteral("pic:pic"));
    xml.writeAttribute(QStringLiteral("xmlns:pic"),
                       QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
    xml.writeStartElement(QStringLiteral("pic:nvPicPr"));
    xml.writeEmptyElement(QStringLiteral("pic:cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), zero);
    xml.writeAttribute(QStringLiteral("name"), m_media[std::size_t(index)].name);
    xml.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:blipFill"));
    xml.writeEmptyElement(QStringLiteral("a:blip"));
    xml.writeAttribute(QStringLiteral("r:embed"), WordParts::pictureRelationship(index));
    xml.writeStartElement(QStringLiteral("a:stretch"));
    xml.writeEmptyElement(QStringLiteral("a:fillRect"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("pic:spPr"));
    xml.writeStartElement(QStringLiteral("a:xfrm"));
    xml.writeEmptyElement(QStringLiteral("a:off"));
    xml.writeAttribute(QStringLiteral("x"), zero);
    xml.writeAttribute(QStringLiteral("y"), zero);
    xml.writeEmptyElement(QStringLiteral("a:ext"));
    // The same size as in wp:extent: one is the room in the line, the other the shape drawn in it.
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("a:prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(QStringLiteral("a:avLst"));
    xml.writeEndElement();
    // From here the ends close pic:spPr, pic:pic, a:graphicData, a:graphic, wp:inline and
    // w:drawing, in this order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// Lists are numbered in the order their first items come, from 1.
int WordBodyWriter::listInstance(const QTextList* list) {
    // Lists are told apart by their address, so items of one QTextList share a number wherever
    // they stand. Instance n is the entry n - 1 of m_lists.
    if (const auto it = m_listInstances.constFind(list); it != m_listInstances.cend())
        return *it;
    m_lists.push_back(list);
    const int instance = int(m_lists.size());
    m_listInstances.insert(list, instance);
    return instance;
}

// Uses the same width and margins as kTextWidth, so a table as wide as the text fits between the
// margins.
void WordBodyWriter::sectionProperties() {
    QXmlStreamWriter& xml = m_xml;
    xml.writeStartElement(QStringLiteral("w:sectPr"));
    xml.writeEmptyElement(QStringLiteral("w:pgSz"));
    xml.writeAttribute(QStringLiteral("w:w"), number(kPageWidth));
    xml.writeAttribute(QStringLiteral("w:h"), number(kPageHeight));
    xml.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"})
        xml.writeAttribute(QLatin1StringView(side), number(kPageMargin));
    xml.writeAttribute(QStringLiteral("w:header"), number(kPageMargin));
    xml.writeAttribute(QStringLiteral("w:footer"), number(kPageMargin));
    xml.writeAttribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    xml.writeEndElement();
}

} // namespace Quorvandel
