#include "text/TextBuilders.h"

#include "text/DocumentPictures.h"
#include "text/FormattedLines.h"
#include "text/ListPlacement.h"
#include "text/TextSink.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <utility>
#include <vector>

namespace Quorvandel {

namespace TextBuilders {
namespace {

// A paragraph a list labels is an item, whether or not its reader said so.
LineKind lineKindOf(const ParagraphFormat& p) {
    if (p.listItem || p.list.list != 0)
        return LineKind::ListItem;
    return p.inTable ? LineKind::TableRow : LineKind::Paragraph;
}

QTextBlockFormat blockFormatOf(const ParagraphFormat& p) {
    QTextBlockFormat f;
    if (const LineKind kind = lineKindOf(p); kind != LineKind::Paragraph)
        f.setProperty(kLineKindProperty, int(kind));
    switch (p.align) {
    case ParagraphFormat::Center:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case ParagraphFormat::Right:
        f.setAlignment(Qt::AlignRight);
        break;
    case ParagraphFormat::Justify:
        f.setAlignment(Qt::AlignJustify);
        break;
    default:
        f.setAlignment(Qt::AlignLeft);
        break;
    }
    using DocumentTerms::twipsToPixels;
    if (p.leftIndent != 0)
        f.setLeftMargin(twipsToPixels(p.leftIndent));
    if (p.rightIndent != 0)
        f.setRightMargin(twipsToPixels(p.rightIndent));
    if (p.firstIndent != 0)
        f.setTextIndent(twipsToPixels(p.firstIndent));
    if (p.spaceBefore != 0)
        f.setTopMargin(twipsToPixels(p.spaceBefore));
    if (p.spaceAfter != 0)
        f.setBottomMargin(twipsToPixels(p.spaceAfter));
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            f.setLineHeight(twipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(twipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    return f;
}

QTextCharFormat charFormatOf(const RunFormat& r) {
    QTextCharFormat f;
    // The family as one string, which Qt reads as a list of one: a document's format table is
    // looked up by a hash that takes in a string property but not a list, so that formats
    // differing only in a list of families would all collide (and a file of a few thousand fonts
    // would take minutes to read).
    if (!r.family.isEmpty())
        f.setProperty(QTextFormat::FontFamilies, r.family);
    f.setFontPointSize(r.pointSize);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (r.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (r.foreground.isValid())
        f.setForeground(r.foreground);
    if (r.background.isValid())
        f.setBackground(r.background);
    return f;
}

// Documents switch among a few formats over and over (plain, bold, italic ...): each is built
// once and then shared.
class RunFormats {
public:
    const QTextCharFormat& formatFor(const RunFormat& format, quint64 generation) {
        if (generation != m_generation) {
            m_generation = generation;
            m_current = lookUp(format);
        }
        return m_current;
    }
    // The format of the last text, which an empty line that follows keeps.
    const QTextCharFormat& current() const { return m_current; }

private:
    QTextCharFormat lookUp(const RunFormat& format) {
        for (const auto& [run, built] : m_recent) {
            if (run == format)
                return built;
        }
        QTextCharFormat built = charFormatOf(format);
        if (m_recent.size() >= 16)
            m_recent.erase(m_recent.begin());
        m_recent.emplace_back(format, built);
        return built;
    }

    quint64 m_generation = 0;
    QTextCharFormat m_current;
    std::vector<std::pair<RunFormat, QTextCharFormat>> m_recent;
};

QTextImageFormat pictureFormat(const QTextImageFormat& picture, const RunFormat& format) {
    QTextImageFormat image = picture;
    image.merge(charFormatOf(format));
    return image;
}

QTextTableFormat tableFormatOf(const std::vector<int>& columnWidths) {
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    for (int twips : columnWidths) {
        if (twips <= 0 || int(widths.size()) >= kMaxTableColumns) {
            widths.clear();
            break;
        }
        widths.append(QTextLength(
            QTextLength::FixedLength,
            DocumentTerms::twipsToPixels(std::min(twips, DocumentTerms::kMaxParagraphTwips))));
    }
    if (!widths.isEmpty())
        format.setColumnWidthConstraints(widths);
    return format;
}

class DocumentSink : public TextSink {
public:
    // One edit block for the whole load: outside one, every insertion lays its line out again
    // to place the cursor, which makes long lines quadratic.
    explicit DocumentSink(QTextDocument& document)
        : m_document(document)
        , m_cursor(&document) {
        m_cursor.beginEditBlock();
    }
    ~DocumentSink() override { m_cursor.endEditBlock(); }

    void text(QStringView text, const RunFormat& format, quint64 generation) override {
        enterContent();
        m_paragraphJustEnded = false;
        m_cursor.insertText(text.toString(), m_formats.formatFor(format, generation));
    }

    void picture(const EmbeddedPicture& picture, const RunFormat& format) override {
        enterContent();
        m_paragraphJustEnded = false;
        m_cursor.insertImage(
            pictureFormat(DocumentPictures::add(m_document, picture, m_pictureBudget), format));
    }

    void paragraphEnd(const ParagraphFormat& format) override {
        enterCell();
        if (m_joining) {
            // The paragraphs of a joined cell run on, as in the line a table row makes.
            if (m_joinedContent)
                m_joinSeparator = QStringLiteral(" ");
            return;
        }
        finishBlock(format);
        // An empty line keeps the size of the text before it.
        m_cursor.insertBlock(m_nextBlock, m_formats.current());
        m_paragraphJustEnded = true;
    }

    void documentEnd(const ParagraphFormat& format) override {
        tableEnd();
        // A final empty line is no line of the document: it shows no label, though it keeps its
        // kind, as the line builder's last line does.
        if (m_cursor.block().length() == 1) {
            ParagraphFormat last = format;
            last.listItem = lineKindOf(format) == LineKind::ListItem;
            last.list = ListItem{};
            finishBlock(last);
            m_cursor.setBlockCharFormat(m_formats.current());
        } else {
            finishBlock(format);
        }
    }

    void tableStart(const std::vector<int>& columnWidths) override {
        if (m_table) {
            ++m_nestedTables;
            paragraphEnd(m_cachedParagraph);
            return;
        }
        // A table follows the paragraph before it directly: the empty paragraph that ending it
        // began would stand between them as an empty line.
        if (m_cursor.block().length() == 1 && m_cursor.position() > 0 && m_paragraphJustEnded)
            m_cursor.deletePreviousChar();
        const int columns = std::clamp(int(columnWidths.size()), 1, kMaxTableColumns);
        m_table = m_cursor.insertTable(1, columns, tableFormatOf(columnWidths));
        m_row = 0;
        m_column = 0;
        m_rowPending = false;
        m_inCell = true;
        m_joining = false;
    }

    void cellEnd(const ParagraphFormat& format, CellSpan span) override {
        if (!m_table || m_nestedTables > 0) {
            paragraphEnd(format);
            return;
        }
        enterCell();
        if (m_joining) {
            m_inCell = false;
            return;
        }
        finishBlock(format);
        const int columns = std::clamp(span.columns, 1, kMaxTableColumns);
        const int wanted = std::min(m_column + columns, kMaxTableColumns);
        if (wanted > m_table->columns())
            m_table->appendColumns(wanted - m_table->columns());
        if (wanted - m_column > 1)
            m_table->mergeCells(m_row, m_column, 1, wanted - m_column);
        if (span.continuesAbove && m_row > 0) {
            const QTextTableCell above = m_table->cellAt(m_row - 1, m_column);
            if (above.isValid()) {
                m_table->mergeCells(above.row(), above.column(), m_row - above.row() + 1,
                                    std::max(above.columnSpan(), wanted - m_column));
            }
        }
        m_column = std::min(wanted, kMaxTableColumns - 1);
        m_joining = wanted >= kMaxTableColumns;
        m_inCell = false;
    }

    void rowEnd() override {
        if (!m_table || m_nestedTables > 0)
            return;
        if (m_rowPending)
            appendRow();
        m_rowPending = true;
        m_inCell = false;
    }

    void tableEnd() override {
        if (m_nestedTables > 0) {
            --m_nestedTables;
            return;
        }
        if (!m_table)
            return;
        m_cursor = m_table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_table = nullptr;
        m_paragraphJustEnded = false;
    }

private:
    // Places the cursor in the cell the next content belongs to, making its row and column.
    void enterCell() {
        if (!m_table || m_inCell)
            return;
        if (m_rowPending) {
            appendRow();
            m_rowPending = false;
        }
        if (m_column >= m_table->columns())
            m_table->appendColumns(m_column - m_table->columns() + 1);
        const QTextTableCell cell = m_table->cellAt(m_row, m_column);
        if (m_joining) {
            // A cell beyond the last column joins it: its content follows what the last cell
            // holds, after a tab, as in the line the row makes.
            m_cursor = cell.lastCursorPosition();
            m_joinSeparator =
                cell.firstCursorPosition() == m_cursor ? QString() : QStringLiteral("\t");
            m_joinedContent = false;
        } else {
            m_cursor = cell.firstCursorPosition();
        }
        m_inCell = true;
    }

    // The same, before content. What joins the last cell stays on one line: wrapped into the
    // narrow last column of so wide a table, it would make a page of every few characters.
    void enterContent() {
        enterCell();
        if (!m_joining)
            return;
        if (!m_joinSeparator.isEmpty())
            m_cursor.insertText(m_joinSeparator, m_formats.current());
        m_joinSeparator.clear();
        m_joinedContent = true;
        if (!m_cursor.blockFormat().nonBreakableLines()) {
            QTextBlockFormat oneLine;
            oneLine.setNonBreakableLines(true);
            m_cursor.mergeBlockFormat(oneLine);
        }
    }

    void appendRow() {
        m_table->appendRows(1);
        ++m_row;
        m_column = 0;
        m_joining = false;
    }

    // Gives the cursor's block the paragraph's format and, for a list item, its place in its
    // list.
    void finishBlock(const ParagraphFormat& format) {
        if (format.list.list == 0) {
            m_cursor.setBlockFormat(blockFormat(format));
            return;
        }
        ParagraphFormat layout = format;
        layout.list = ListItem{};
        layout.listItem = true;
        QTextBlockFormat item = blockFormat(layout);
        ListPlacement::shapeItem(item, format.list);
        m_cursor.setBlockFormat(item);
        m_lists.place(m_cursor.block(), format.list);
    }

    // The format of a paragraph outside lists. The next block starts with its layout but as a
    // plain paragraph: its own kind comes with its end, and a reading cut short gives none, so
    // that the block reads as the line a line builder starts.
    const QTextBlockFormat& blockFormat(const ParagraphFormat& format) {
        if (!m_hasBlock || !(format == m_cachedParagraph)) {
            m_cachedParagraph = format;
            m_cachedBlock = blockFormatOf(format);
            m_nextBlock = m_cachedBlock;
            m_nextBlock.clearProperty(kLineKindProperty);
            m_hasBlock = true;
        }
        return m_cachedBlock;
    }

    QTextDocument& m_document;
    QTextCursor m_cursor;
    RunFormats m_formats;
    DocumentPictures::PixelBudget m_pictureBudget;
    ParagraphFormat m_cachedParagraph;
    QTextBlockFormat m_cachedBlock;
    QTextBlockFormat m_nextBlock;
    bool m_hasBlock = false;
    ListPlacement m_lists;

    QTextTable* m_table = nullptr;
    int m_nestedTables = 0;
    int m_row = 0;
    int m_column = 0;
    bool m_rowPending = false;    // a row has ended; the next one is made when content comes
    bool m_inCell = false;        // the cursor is in the cell (m_row, m_column)
    bool m_joining = false;       // the row has filled the last column: its next cells join it
    QString m_joinSeparator;      // due before the next content of a joined cell
    bool m_joinedContent = false; // the joined cell has given content
    bool m_paragraphJustEnded = false;
};

// Where the line builder and the counter stand in a table: a row is one line.
class TableLines {
public:
    void tableStart() {
        if (m_depth > 0)
            paragraphEnd(); // a nested table is flattened into its cell
        ++m_depth;
    }
    void tableEnd() {
        if (m_depth > 0)
            --m_depth;
        m_pendingTabs = 0;
        m_pendingSpace = false;
    }
    bool inTable() const { return m_depth > 0; }
    void paragraphEnd() { m_pendingSpace = true; }
    void cellEnd() {
        ++m_pendingTabs;
        m_pendingSpace = false;
    }
    // Whether the row's end ends a line: the rows of a nested table are flattened into its cell.
    bool rowEnd() {
        if (m_depth > 1) {
            paragraphEnd();
            return false;
        }
        m_pendingTabs = 0;
        m_pendingSpace = false;
        return true;
    }
    // The separators due before the next content of the row.
    QString takeSeparators() {
        QString separators(m_pendingTabs, u'\t');
        if (m_pendingSpace && m_pendingTabs == 0)
            separators = QStringLiteral(" ");
        m_pendingTabs = 0;
        m_pendingSpace = false;
        return separators;
    }

private:
    int m_depth = 0;
    int m_pendingTabs = 0;
    bool m_pendingSpace = false;
};

// Builds what DocumentSink builds, as lines.
class LineSink : public TextSink {
public:
    explicit LineSink(FormattedLines& lines)
        : m_lines(lines) {}

    void text(QStringView text, const RunFormat& format, quint64 generation) override {
        const QTextCharFormat& charFormat = m_formats.formatFor(format, generation);
        separate(charFormat);
        m_lines.appendText(text, charFormat);
    }
    void picture(const EmbeddedPicture& picture, const RunFormat& format) override {
        const DocumentPictures::Picture shown =
            DocumentPictures::fromEmbedded(picture, m_pictureBudget);
        const QTextImageFormat image = pictureFormat(shown.format, format);
        separate(image);
        m_lines.appendPicture(image, shown.image);
    }
    void paragraphEnd(const ParagraphFormat& format) override {
        if (m_table.inTable()) {
            m_table.paragraphEnd();
            return;
        }
        m_lines.setLastLineKind(lineKindOf(format));
        m_lines.endLine();
    }
    void documentEnd(const ParagraphFormat& format) override {
        if (!m_table.inTable())
            m_lines.setLastLineKind(lineKindOf(format));
    }
    void tableStart(const std::vector<int>&) override { m_table.tableStart(); }
    void cellEnd(const ParagraphFormat& format, CellSpan) override {
        if (m_table.inTable())
            m_table.cellEnd();
        else
            paragraphEnd(format);
    }
    void rowEnd() override {
        if (m_table.inTable() && m_table.rowEnd()) {
            m_lines.setLastLineKind(LineKind::TableRow);
            m_lines.endLine();
        }
    }
    void tableEnd() override { m_table.tableEnd(); }

private:
    void separate(const QTextCharFormat& format) {
        if (!m_table.inTable())
            return;
        const QString separators = m_table.takeSeparators();
        if (!separators.isEmpty())
            m_lines.appendText(separators, format);
    }

    FormattedLines& m_lines;
    RunFormats m_formats;
    DocumentPictures::PixelBudget m_pictureBudget;
    TableLines m_table;
};

// Counts the lines LineSink builds.
class LineCounter : public TextSink {
public:
    void text(QStringView text, const RunFormat&, quint64) override {
        if (!text.isEmpty())
            m_lastHasContent = true;
    }
    void picture(const EmbeddedPicture&, const RunFormat&) override { m_lastHasContent = true; }
    void paragraphEnd(const ParagraphFormat&) override {
        if (m_table.inTable())
            return;
        endLine();
    }
    void documentEnd(const ParagraphFormat&) override {}
    void tableStart(const std::vector<int>&) override { m_table.tableStart(); }
    void cellEnd(const ParagraphFormat& format, CellSpan) override {
        if (!m_table.inTable())
            paragraphEnd(format);
    }
    void rowEnd() override {
        if (m_table.inTable() && m_table.rowEnd())
            endLine();
    }
    void tableEnd() override { m_table.tableEnd(); }

    int lines() const { return m_blocks + (m_lastHasContent ? 1 : 0); }

private:
    void endLine() {
        ++m_blocks;
        m_lastHasContent = false;
    }

    int m_blocks = 0;
    bool m_lastHasContent = false;
    TableLines m_table;
};

} // namespace

void buildDocument(QTextDocument& document, const Reading& read) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        DocumentSink sink(document);
        read(sink);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

void buildLines(FormattedLines& lines, const Reading& read) {
    lines.clear();
    LineSink sink(lines);
    read(sink);
}

int countLines(const Reading& read) {
    LineCounter counter;
    read(counter);
    return counter.lines();
}

} // namespace TextBuilders

} // namespace Quorvandel
