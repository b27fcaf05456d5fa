/*
 * Walks the body of an OpenDocument text and sends its text, pictures, formulas and tables to a
 * TextSink in document order. start() and end() keep stacks of paragraphs, runs and frames, while
 * characters() gathers text that is sent on only when the format changes or some other event must
 * follow it. The end of a paragraph is held back until more content comes, because the last
 * paragraph of a cell or of the document is closed by the event for that cell or document.
 * Repeated rows and cells are recorded and replayed. finish() must follow read() to send what is
 * still held.
 */
#include "text/office/OpenDocumentBody.h"

#include "text/SymbolTable.h"
#include "text/TextRecording.h"
#include "text/office/MathMl.h"
#include "text/office/OfficeParts.h"
#include "text/office/OpenDocumentNames.h"
#include "text/office/OpenDocumentStyles.h"
#include "text/office/XmlReader.h"

#include <QUrl>

#include <algorithm>

namespace Quorvandel {

using namespace OpenDocumentNames;
using namespace Qt::Literals::StringLiterals;

namespace {

// Deeper nesting than this is damage or attack: spans deeper keep the format of the last one
// kept, paragraphs in text boxes deeper run on in the one around them.
constexpr int kMaxRunDepth = 64;
constexpr int kMaxParagraphDepth = 16;
constexpr int kMaxFrameDepth = 16;
constexpr int kMaxSpaces = 1000;
// Rows a document may add by repeating rows, all tables together.
constexpr int kMaxRepeatedRows = 1000;
constexpr int kMaxColumns = kMaxTableColumns;

// A missing, unreadable or negative count gives 1, since toInt() yields 0 on failure and the clamp
// raises it; a larger one than `most` is cut down to it.
int countOf(const XmlAttributes& a, QLatin1StringView space, QLatin1StringView name, int most) {
    const QStringView v = a.value(space, name);
    if (v.isEmpty())
        return 1;
    return std::clamp(v.toInt(), 1, most);
}

bool isWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters a QTextDocument keeps for its own structure, and controls no text shows.
bool isDropped(char16_t c) {
    return (c < 0x20 && c != u'\t') || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1 || c == 0x2029 ||
           c == 0xFEFF;
}

// What of the body is not its text: notes, comments, declarations, the deleted text of tracked
// changes, list numbers, hidden fields, drawings other than frames.
bool isLeftOut(const Element& e, const XmlAttributes& a) {
    switch (e.space) {
    case Space::Text:
        return e.name == u"note" || e.name == u"tracked-changes" || e.name == u"change" ||
               e.name == u"change-start" || e.name == u"change-end" || e.name == u"number" ||
               e.name == u"hidden-text" || e.name == u"hidden-paragraph" ||
               e.name == u"ruby-text" || e.name == u"soft-page-break" ||
               e.name.endsWith(u"-decls") || e.name.endsWith(u"-source") ||
               (e.name == u"section" && a.value(kText, "display"_L1) == u"none");
    case Space::Office:
        return e.name == u"annotation" || e.name == u"annotation-end" || e.name == u"forms" ||
               e.name == u"event-listeners" || e.name == u"change-info" || e.name == u"binary-data";
    case Space::Draw:
        // Any other drawing is skipped with all it holds, text included. A text box is entered, so
        // its paragraphs come through as paragraphs of the body.
        return e.name != u"frame" && e.name != u"text-box" && e.name != u"a" &&
               e.name != u"image" && e.name != u"object";
    case Space::Table:
        return e.name == u"title" || e.name == u"desc" || e.name == u"shapes" ||
               e.name == u"named-expressions";
    case Space::Style:
    case Space::Svg:
    case Space::Fo:
    case Space::XLink:
        return true;
    // Elements of other vocabularies are entered, so text in them is still read.
    case Space::Other:
        return false;
    }
    return false;
}

// The part a picture link names inside the package, or nothing for a link outside it (a file
// elsewhere, a web address), which is never opened.
std::optional<QString> packagePart(QStringView href) {
    // Decoding comes before the tests, so that an encoded colon or dot is seen by them:
    // "./Pictures/a%20b.png" becomes "Pictures/a b.png", while "../a.png" and anything with a
    // scheme or a drive letter give nothing.
    QString target = QUrl::fromPercentEncoding(href.toUtf8());
    while (target.startsWith(u"./"))
        target.remove(0, 2);
    if (target.isEmpty() || target.startsWith(u'/') || target.startsWith(u'\\') ||
        target.startsWith(u"../") || target.contains(u':'))
        return std::nullopt;
    return target;
}

} // namespace

OpenDocumentBody::OpenDocumentBody(const OpenDocumentReader::Parts& parts,
                                   OpenDocumentStyles& styles, TextSink& sink, QStringList& notes)
    : m_parts(parts)
    , m_styles(styles)
    , m_sink(sink)
    , m_notes(notes)
    , m_lists(styles.listStyles())
    , m_repeatBudget(kMaxRepeatedRows) {}

OpenDocumentBody::~OpenDocumentBody() = default;

TextSink& OpenDocumentBody::out() {
    // Events go to the innermost recording while one runs, so a repeated cell inside a repeated
    // row is recorded into that row.
    return m_recordings.empty() ? m_sink : *m_recordings.back().events;
}

void OpenDocumentBody::read(XmlReader& xml) {
    // The styles are all read by now: they come before the body.
    m_runs.assign(1, {m_styles.paragraph({}).run, false});
    m_formatChanged = true;
    // Counts the open elements whose start() returned true. An end at depth 0 belongs to the
    // element the reader stood on at the call, and the reading stops there.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case XmlReader::StartElement:
            if (start(xml))
                ++depth;
            break;
        case XmlReader::EndElement:
            if (depth == 0)
                return;
            --depth;
            end(xml);
            break;
        case XmlReader::Characters:
            if (m_paragraphDepth > 0)
                characters(xml.text());
            break;
        default:
            break;
        }
    }
}

// Returns whether the end of the element will still come to end(). Where the element has been read
// or skipped to its end here, the answer must be false, or the depth in read() would no longer
// match.
bool OpenDocumentBody::start(XmlReader& xml) {
    const Element e = elementOf(xml);
    const XmlAttributes a = xml.attributes();
    if (isLeftOut(e, a)) {
        xml.skipCurrentElement();
        return false;
    }
    switch (e.space) {
    case Space::Text:
        if (e.name == u"p" || e.name == u"h") {
            startParagraph(xml);
            // A hidden paragraph has been skipped to its end already, and then has no end to wait
            // for.
            return !xml.isEndElement();
        }
        if (e.name == u"list") {
            m_lists.startList(a);
        } else if (e.name == u"list-item" || e.name == u"list-header") {
            m_lists.startItem(a, e.name == u"list-header");
            if (e.name == u"list-item")
                ++m_listItems;
        } else if (e.name == u"span" || e.name == u"a") {
            pushRun(a.value(kText, "style-name"_L1));
            // Beyond the depth limit pushRun() has added nothing, and the last run would be one
            // further out, whose whole text would be hidden by this.
            if (a.value(kText, "display"_L1) == u"none" && m_runDepth <= kMaxRunDepth)
                m_runs.back().hidden = true;
        } else if (e.name == u"s") {
            if (m_paragraphDepth > 0) {
                // These spaces are written on purpose and are not collapsed; clearing m_skipSpace
                // also keeps an ordinary space that follows them.
                appendVisible(QString(countOf(a, kText, "c"_L1, kMaxSpaces), u' '));
                m_skipSpace = false;
            }
            xml.skipCurrentElement();
            return false;
        } else if (e.name == u"tab" || e.name == u"line-break") {
            if (m_paragraphDepth > 0) {
                // A line break becomes a line separator, which breaks the line without ending the
                // paragraph.
                appendVisible(e.name == u"tab" ? u"\t" : u"\u2028");
                m_skipSpace = false;
            }
            xml.skipCurrentElement();
            return false;
        }
        return true;
    case Space::Draw:
        if (e.name == u"frame") {
            startFrame(a);
        } else if (e.name == u"image") {
            readImage(xml);
            return false;
        } else if (e.name == u"object") {
            readObject(xml);
            return false;
        }
        return true;
    case Space::Table:
        if (e.name == u"table")
            startTable();
        else if (e.name == u"table-column" && inRealTable())
            tableColumn(a);
        else if (e.name == u"table-row" && inRealTable())
            startRow(a);
        else if (e.name == u"table-cell" && inRealTable())
            startCell(a);
        else if (e.name == u"covered-table-cell") {
            if (inRealTable())
                coveredCell(a);
            xml.skipCurrentElement();
            return false;
        }
        return true;
    default:
        return true;
    }
}

void OpenDocumentBody::end(XmlReader& xml) {
    const Element e = elementOf(xml);
    switch (e.space) {
    case Space::Text:
        if (e.name == u"p" || e.name == u"h")
            endParagraph();
        else if (e.name == u"span" || e.name == u"a")
            popRun();
        else if (e.name == u"list")
            m_lists.endList();
        else if (e.name == u"list-item" || e.name == u"list-header") {
            m_lists.endItem();
            if (e.name == u"list-item" && m_listItems > 0)
                --m_listItems;
        }
        break;
    case Space::Draw:
        if (e.name == u"frame")
            endFrame();
        break;
    case Space::Table:
        if (e.name == u"table")
            endTable();
        else if (e.name == u"table-row" && inRealTable())
            endRow();
        else if (e.name == u"table-cell" && inRealTable())
            endCell();
        break;
    default:
        break;
    }
}

// Runs of white space are one space, and none at the start of a paragraph. Text is given on
// in stretches as long as the file allows: a single space between words is kept in place.
void OpenDocumentBody::characters(QStringView text) {
    // `from` is where the stretch not yet given on begins. In "a  b\nc" the first space stays in
    // its stretch, the second cuts it after "a ", and the line break cuts after "b" and is
    // replaced by a space, which gives "a b c". m_skipSpace outlives the call, so white space
    // divided between two spans still collapses.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ' && !m_skipSpace) {
            m_skipSpace = true;
            continue;
        }
        const bool space = isWhitespace(c);
        if (!space && !isDropped(c)) {
            m_skipSpace = false;
            continue;
        }
        if (i > from)
            appendVisible(text.sliced(from, i - from));
        // A dropped character cuts the stretch too, but puts no space in its place.
        from = i + 1;
        if (space && !m_skipSpace) {
            appendVisible(u" ");
            m_skipSpace = true;
        }
    }
    if (text.size() > from)
        appendVisible(text.sliced(from));
}

void OpenDocumentBody::startParagraph(XmlReader& xml) {
    const OpenDocumentStyles::ParagraphStyle& style =
        m_styles.paragraph(xml.attributes().value(kText, "style-name"_L1));
    if (style.hidden) {
        xml.skipCurrentElement();
        return;
    }
    ++m_paragraphDepth;
    // The counter goes up even where nothing is stored, and endParagraph() makes the same test
    // before counting down. At the 17th level both return early, and the next end, at 16, takes
    // off the right paragraph. Runs and frames are counted in the same way.
    if (m_paragraphDepth > kMaxParagraphDepth)
        return;
    if (!m_paragraphs.empty()) {
        // A paragraph in a text box inside a paragraph: the text before the box is one
        // paragraph, the box's another.
        flushText();
        // Without content since the last break there is no first part to end, and a box at the
        // very start of a paragraph leaves no empty paragraph before it.
        if (m_contentSinceBreak) {
            m_pendingEnd = m_paragraphs.back();
            m_paragraphs.back().list = ListItem{}; // the item's label is on its first part
        }
    }
    // Sends the end held back for the paragraph before, which also keeps an empty paragraph
    // between two others.
    beginContent();
    m_paragraphs.push_back(style.paragraph);
    m_paragraphs.back().listItem = m_listItems > 0;
    // Only an outermost paragraph takes part in the numbering; those in text boxes get no label.
    if (m_paragraphDepth == 1)
        m_lists.startParagraph(m_paragraphs.back());
    // The paragraph's own format replaces that of the surroundings, but hidden surroundings keep
    // it hidden.
    pushRun(runOf(style.run, run().hidden));
    m_skipSpace = true;
}

void OpenDocumentBody::endParagraph() {
    if (m_paragraphDepth-- > kMaxParagraphDepth)
        return;
    flushText();
    // The end is only noted here: beginContent() sends it if more follows, otherwise sendCellEnd()
    // or finish() uses its format.
    m_pendingEnd = m_paragraphs.back();
    m_paragraphs.pop_back();
    popRun();
    m_contentSinceBreak = false;
    m_skipSpace = true;
}

void OpenDocumentBody::pushRun(QStringView styleName) {
    const OpenDocumentStyles::TextProperties* text = m_styles.text(styleName);
    // A style that names no font keeps the run's symbol mark. It has to be inherited, because
    // runOf() has already replaced the Symbol family: a bold span within Symbol text would
    // otherwise show plain letters. A style with a font has the mark decided anew.
    if (!text || !text->family) {
        Run next = run();
        if (text)
            text->applyTo(next.format, next.hidden);
        pushRun(std::move(next));
        return;
    }
    RunFormat format = run().format;
    bool hidden = run().hidden;
    text->applyTo(format, hidden);
    pushRun(runOf(format, hidden));
}

// Symbol text is read as the characters it stands for, which the text's own face shows; the
// Symbol font itself is missing from most systems.
OpenDocumentBody::Run OpenDocumentBody::runOf(const RunFormat& format, bool hidden) const {
    Run next{format, hidden, false};
    if (SymbolTable::isSymbolEncoded(format.family, 0)) {
        next.symbol = true;
        next.format.family = run().format.family;
        // The run around may name a symbol font as well, since read() puts the default style's
        // format in without passing it through runOf().
        if (SymbolTable::isSymbolEncoded(next.format.family, 0))
            next.format.family.clear();
    }
    return next;
}

void OpenDocumentBody::pushRun(Run next) {
    if (++m_runDepth > kMaxRunDepth)
        return;
    m_runs.push_back(std::move(next));
    // Only asks appendVisible() to compare formats; a span that changes nothing does not split the
    // text.
    m_formatChanged = true;
}

void OpenDocumentBody::popRun() {
    if (m_runDepth-- > kMaxRunDepth)
        return;
    // The base run put in by read() stays, so there is a run to take formats from even between
    // paragraphs.
    if (m_runs.size() > 1)
        m_runs.pop_back();
    m_formatChanged = true;
}

void OpenDocumentBody::appendVisible(QStringView text) {
    // Hidden text leaves before beginContent(), so it neither ends the paragraph held back nor
    // counts as content.
    if (run().hidden || text.isEmpty())
        return;
    beginContent();
    if (m_formatChanged) {
        m_formatChanged = false;
        // The gathered text belongs to the old format and must go out before m_textFormat changes.
        // Generation 0 means that no format has been set yet, so the first text always sets one.
        if (m_generation == 0 || !(run().format == m_textFormat)) {
            flushText();
            m_textFormat = run().format;
            ++m_generation;
        }
    }
    if (run().symbol) {
        m_symbols.resize(0);
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            // Symbol text comes either in the private use area or as plain codes: U+F061 less
            // 0xF000 is 0x61, the same code as a plain "a". Tabs and line separators fall in
            // neither range and stay as they are.
            if (SymbolTable::isPrivateUseGlyph(unit))
                m_symbols.append(QChar(SymbolTable::toUnicode(uchar(unit - 0xF000))));
            else if (unit >= 0x20 && unit <= 0xFF)
                m_symbols.append(QChar(SymbolTable::toUnicode(uchar(unit))));
            else
                m_symbols.append(c);
        }
        m_text.append(m_symbols);
    } else {
        m_text.append(text);
    }
    m_contentSinceBreak = true;
}

// Content follows: the paragraph that ended before it is not the last one.
void OpenDocumentBody::beginContent() {
    if (!m_pendingEnd)
        return;
    // The text gathered so far is part of the paragraph that ended and has to reach the sink
    // before its end does.
    flushText();
    out().paragraphEnd(*m_pendingEnd);
    m_pendingEnd.reset();
}

void OpenDocumentBody::flushText() {
    if (m_text.isEmpty())
        return;
    out().text(m_text, m_textFormat, m_generation);
    m_text.resize(0);
}

void OpenDocumentBody::finish() {
    flushText();
    // With no end held back, a paragraph still open, as in a file that breaks off, gives its
    // format; an empty body gets the default one.
    out().documentEnd(
        m_pendingEnd.value_or(m_paragraphs.empty() ? ParagraphFormat{} : m_paragraphs.back()));
    m_pendingEnd.reset();
}

// Pictures

void OpenDocumentBody::startFrame(const XmlAttributes& a) {
    if (++m_frameDepth > kMaxFrameDepth)
        return;
    Frame frame;
    const std::optional<int> width = OfficeParts::lengthToTwips(a.value(kSvg, "width"_L1));
    const std::optional<int> height = OfficeParts::lengthToTwips(a.value(kSvg, "height"_L1));
    // A size counts only when both sides read and are above zero, so a width alone or a percentage
    // is not used.
    if (width && height && *width > 0 && *height > 0)
        frame.size = QSize(*width, *height);
    m_frames.push_back(std::move(frame));
}

// A frame may offer the same picture in several kinds, the best first: the first one shown is
// kept, or else the first one as a grey box.
void OpenDocumentBody::readImage(XmlReader& xml) {
    const QString href = xml.attributes().value(kXLink, "href"_L1).toString();
    QByteArray inlineData;
    while (xml.readNextStartElement()) {
        if (elementOf(xml).is(Space::Office, u"binary-data"))
            inlineData = QByteArray::fromBase64(xml.readElementText().toLatin1());
        else
            xml.skipCurrentElement();
    }
    // The element has been read to its end by now, so leaving here or below keeps the reader in
    // step; a picture outside a stored frame is dropped.
    if (m_frameDepth < 1 || m_frameDepth > kMaxFrameDepth)
        return;
    Frame& frame = m_frames.back();
    if ((frame.picture && frame.picture->known) || !frame.formula.isEmpty())
        return;
    // Notes are gathered apart and go to the user from endFrame(), so a picture replaced by a
    // better one leaves no note behind.
    QStringList notes;
    EmbeddedPicture picture;
    if (href.isEmpty()) {
        if (inlineData.isEmpty())
            return;
        picture = OfficeParts::picture(inlineData, QStringLiteral("без имени"), frame.size, notes);
    } else if (const std::optional<QString> part = packagePart(href)) {
        picture = OfficeParts::picture(m_parts.part ? m_parts.part(*part) : QByteArray(), *part,
                                       frame.size, notes);
    } else {
        picture = OfficeParts::linkedPicture(href, frame.size, notes);
    }
    if (picture.known || !frame.picture) {
        frame.picture = std::move(picture);
        frame.notes = notes;
    }
}

// A formula object: its MathML inline (a flat document) or in the object's own content part. A
// chart or any other object is shown by its picture.
void OpenDocumentBody::readObject(XmlReader& xml) {
    const QStringView href = xml.attributes().value(kXLink, "href"_L1);
    const std::optional<QString> part = href.isEmpty() ? std::nullopt : packagePart(href);
    LinearMath::Linear formula;
    while (xml.readNextStartElement()) {
        if (MathMl::isMath(xml) && formula.isEmpty())
            formula = MathMl::read(xml);
        else
            xml.skipCurrentElement();
    }
    // The part is opened only when the object held no MathML itself: a link "./Object 1" leads to
    // "Object 1/content.xml".
    if (formula.isEmpty() && part && m_parts.part) {
        QString folder = *part;
        while (folder.endsWith(u'/'))
            folder.chop(1);
        formula = MathMl::readPart(m_parts.part(folder + QStringLiteral("/content.xml")));
    }
    if (formula.isEmpty())
        return;
    // Within a frame the formula waits for endFrame(), where it takes the place of the frame's
    // picture whichever of the two came first; without a frame it goes straight into the
    // paragraph.
    if (m_frameDepth >= 1 && m_frameDepth <= kMaxFrameDepth)
        m_frames.back().formula = std::move(formula);
    else if (m_paragraphDepth > 0)
        appendFormula(formula);
}

// The formula's text in the run around it, raised and lowered where the formula has it.
void OpenDocumentBody::appendFormula(const LinearMath::Linear& formula) {
    for (const LinearMath::Piece& piece : formula.pieces()) {
        Run shifted = run();
        shifted.format.vertical = piece.shift;
        // The pieces are ordinary characters already and must not be translated again when the
        // formula stands in Symbol text.
        shifted.symbol = false;
        pushRun(std::move(shifted));
        appendVisible(piece.text);
        popRun();
    }
    m_skipSpace = false;
}

void OpenDocumentBody::endFrame() {
    if (m_frameDepth-- > kMaxFrameDepth)
        return;
    Frame frame = std::move(m_frames.back());
    m_frames.pop_back();
    // The formula's text stands for its picture, which needs no note then.
    if (!frame.formula.isEmpty()) {
        appendFormula(frame.formula);
        return;
    }
    if (!frame.picture || run().hidden)
        return;
    // First the end of the paragraph before, then the text gathered in this one, so that the
    // picture arrives at its place in the text.
    beginContent();
    flushText();
    out().picture(*frame.picture, run().format);
    m_contentSinceBreak = true;
    m_notes << frame.notes;
}

// Tables. Only the outermost table is a table; one inside its cells gives its paragraphs to
// the cell.

void OpenDocumentBody::startTable() {
    if (++m_tableDepth > 1)
        return;
    m_table = Table{};
}

void OpenDocumentBody::tableColumn(const XmlAttributes& a) {
    const int room = kMaxColumns - int(m_table.widths.size());
    const int count = std::min(countOf(a, kTable, "number-columns-repeated"_L1, kMaxColumns), room);
    const std::optional<int> width = m_styles.columnWidth(a.value(kTable, "style-name"_L1));
    // One column without a usable width makes beginTableContent() send no widths at all, so the
    // zeros stored for such columns never reach the sink.
    if (!width || *width <= 0)
        m_table.widthsKnown = false;
    m_table.widths.insert(m_table.widths.end(), std::max(count, 0), width.value_or(0));
}

// A table follows the paragraph before it, which has then ended.
void OpenDocumentBody::beginTableContent() {
    // The table is announced with its first row or cell, when the column elements before it have
    // been read; a table without any sends nothing.
    if (m_table.started)
        return;
    m_table.started = true;
    flushText();
    if (m_paragraphDepth > 0 && m_contentSinceBreak && !m_paragraphs.empty())
        m_pendingEnd = m_paragraphs.back();
    beginContent();
    out().tableStart(m_table.widthsKnown ? m_table.widths : std::vector<int>{});
}

void OpenDocumentBody::startRow(const XmlAttributes& a) {
    beginTableContent();
    ++m_table.row;
    m_table.column = 0;
    m_table.spanEnd = 0;
    const int wanted = countOf(a, kTable, "number-rows-repeated"_L1, kMaxRepeatedRows + 1);
    // The budget is spent on the extra copies only. From 1000, a row repeated 700 times leaves
    // 301; a second such row then comes 302 times and leaves 0, and each later row comes once.
    m_table.rowRepeats = std::min(wanted, 1 + m_repeatBudget);
    m_repeatBudget -= m_table.rowRepeats - 1;
    if (m_table.rowRepeats > 1)
        startRecording(m_table.rowRepeats);
}

void OpenDocumentBody::endRow() {
    flushText();
    // The row's end is sent before the recording stops, so that every copy ends its row.
    out().rowEnd();
    if (m_table.rowRepeats > 1) {
        stopRecording();
        // Counts the copies as well, which keeps the row numbers in t.covers comparable with those
        // of later rows.
        m_table.row += m_table.rowRepeats - 1;
        m_table.rowRepeats = 1;
    }
}

void OpenDocumentBody::startCell(const XmlAttributes& a) {
    beginTableContent(); // a damaged table may have a cell outside any row
    Table& t = m_table;
    const int columns = countOf(a, kTable, "number-columns-spanned"_L1, kMaxColumns);
    const int rows = countOf(a, kTable, "number-rows-spanned"_L1, 1 << 20);
    // Repeats are cut to the columns left, but the cell itself always comes once.
    t.cellRepeats = std::min(countOf(a, kTable, "number-columns-repeated"_L1, kMaxColumns),
                             std::max(1, kMaxColumns - t.column));
    // Each column under the cell remembers the rows it reaches and where it began. A cell in row
    // 4, column 1, two columns wide and three rows high stores {4, 6, 1, 2} for columns 1 and 2,
    // which coveredCell() looks up in rows 5 and 6.
    if (rows > 1) {
        const int last = std::min(t.column + columns, kMaxColumns);
        if (int(t.covers.size()) < last)
            t.covers.resize(last);
        for (int c = t.column; c < last; ++c)
            t.covers[c] = {t.row, t.row + rows - 1, t.column, columns};
    }
    t.spanEnd = t.column + columns;
    m_pendingEnd.reset();
    m_contentSinceBreak = false;
    if (t.cellRepeats > 1)
        startRecording(t.cellRepeats);
}

void OpenDocumentBody::endCell() {
    const int columns = std::max(1, m_table.spanEnd - m_table.column);
    sendCellEnd({columns, false});
    if (m_table.cellRepeats > 1)
        stopRecording();
    // Moves on by the copies, not by the span, as the covered cells that follow count the rest. A
    // cell three columns wide at column 0 sets spanEnd to 3 and leaves the column at 1; two
    // covered cells then take it to 3 and send nothing.
    m_table.column += m_table.cellRepeats;
    m_table.cellRepeats = 1;
}

void OpenDocumentBody::sendCellEnd(CellSpan span) {
    flushText();
    // Closes the cell's last paragraph along with the cell; an empty cell has none held back and
    // gets the default format.
    out().cellEnd(m_pendingEnd.value_or(ParagraphFormat{}), span);
    m_pendingEnd.reset();
    m_contentSinceBreak = false;
}

// A covered cell is the lower part of a cell spanning rows, or part of a cell spanning
// columns; only the first of the lower part tells the builders where the merged cell goes on.
void OpenDocumentBody::coveredCell(const XmlAttributes& a) {
    beginTableContent();
    Table& t = m_table;
    const int count = countOf(a, kTable, "number-columns-repeated"_L1, kMaxColumns);
    for (int i = 0; i < count && t.column < kMaxColumns; ++i, ++t.column) {
        const Cover* cover = t.column < int(t.covers.size()) ? &t.covers[t.column] : nullptr;
        if (cover && cover->fromRow < t.row && cover->untilRow >= t.row) {
            // Only the column where the merged cell began sends an event, with its full width;
            // moving spanEnd keeps its other columns silent.
            if (cover->origin == t.column)
                sendCellEnd({cover->columns, true});
            t.spanEnd = std::max(t.spanEnd, cover->origin + cover->columns);
        } else if (t.column >= t.spanEnd) {
            sendCellEnd({});
        }
    }
}

void OpenDocumentBody::endTable() {
    if (m_tableDepth-- > 1)
        return;
    // A table that sent nothing leaves the end held back for the paragraph before it untouched.
    if (!m_table.started)
        return;
    flushText();
    out().tableEnd();
    m_table = Table{};
    m_pendingEnd.reset();
    m_contentSinceBreak = false;
}

void OpenDocumentBody::startRecording(int times) {
    // Text gathered before the recording belongs outside it and would otherwise be repeated with
    // the copies.
    flushText();
    m_recordings.push_back({std::make_unique<TextRecording>(), times});
}

void OpenDocumentBody::stopRecording() {
    flushText();
    const Recording recording = std::move(m_recordings.back());
    // The recording is taken off before the replay, so that out() is the one around it or the real
    // sink: a cell repeated 3 times in a row repeated twice arrives as 6 cells.
    m_recordings.pop_back();
    for (int i = 0; i < recording.times; ++i)
        recording.events->replay(out());
}

} // namespace Quorvandel
