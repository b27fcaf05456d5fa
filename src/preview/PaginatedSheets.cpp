#include "preview/PaginatedSheets.h"

#include "text/ListLabels.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace Quorvandel {

namespace {

// An image that stands for nothing but its resolution: fonts and pictures are laid out for it.
QImage resolutionOf(const PageArea& page) {
    QImage image(1, 1, QImage::Format_Mono);
    const auto perMetre = [](int dpi) {
        return qRound(qMax(dpi, 1) / 0.0254);
    };
    image.setDotsPerMeterX(perMetre(page.dpiX));
    image.setDotsPerMeterY(perMetre(page.dpiY));
    return image;
}

bool isBlankText(const QTextDocument& document, int from) {
    for (QTextBlock b = document.findBlock(from); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const int skip = qMax(0, from - b.position());
        for (qsizetype i = skip; i < text.size(); ++i)
            if (!text.at(i).isSpace() || text.at(i) == QChar::ObjectReplacementCharacter)
                return false;
    }
    return true;
}

bool isMark(const QTextBlock& block, const QString& markLine) {
    return !markLine.isEmpty() && block.length() - 1 == markLine.size() && block.text() == markLine;
}

bool inWord(QChar c) {
    return c.isLetterOrNumber();
}

// The largest scale, in percent, at which every word and picture of the block fits its line:
// 100 when none is wider than its line now. A word wider than its line has been broken where it
// has no break; a picture wider than its line stands out of it.
int widestPercentOf(const QTextBlock& block) {
    const QTextLayout* layout = block.layout();
    int percent = 100;
    const auto fitting = [&percent](qreal room, qreal width) {
        if (width > room + 0.5)
            percent = std::min(percent, int(100.0 * room / width));
    };
    QString text;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        fitting(line.width(), line.naturalTextWidth());
        if (i + 1 == layout->lineCount())
            break;
        const int at = line.textStart() + line.textLength();
        if (text.isNull())
            text = block.text();
        if (at <= 0 || at >= text.size() || !inWord(text.at(at - 1)) || !inWord(text.at(at)))
            continue;
        int start = at;
        while (start > 0 && inWord(text.at(start - 1)))
            --start;
        int end = at;
        while (end < text.size() && inWord(text.at(end)))
            ++end;
        // The word's parts on the lines it runs over, side by side.
        qreal width = 0;
        qreal room = line.width();
        int last = i;
        for (int j = layout->lineForTextPosition(start).lineNumber(); j < layout->lineCount();
             ++j) {
            const QTextLine part = layout->lineAt(j);
            const int from = std::max(start, part.textStart());
            const int to = std::min(end, part.textStart() + part.textLength());
            if (from >= to)
                break;
            width += part.cursorToX(to) - part.cursorToX(from);
            room = std::min(room, part.width());
            last = j;
        }
        fitting(room, width);
        i = std::max(i, last - 1);
    }
    return std::max(1, percent);
}

// Calls `visit(line, top, bottom)` for each laid-out line of the block, in the document's
// coordinates.
template <typename Visit>
void forEachLine(const QAbstractTextDocumentLayout& layout, const QTextBlock& block, Visit visit) {
    const QTextLayout* lines = block.layout();
    const qreal blockTop = layout.blockBoundingRect(block).top();
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const qreal top = blockTop + line.y();
        visit(line, top, top + line.height());
    }
}

// Where the lines of the blocks [first, end) of a laid-out document stand, the content being the
// blocks before `contentEnd`.
struct Extent {
    qreal top = 0;
    qreal contentBottom = 0;
    qreal bottom = 0;
    int widestPercent = 100;

    qreal contentHeight() const { return contentBottom - top; }
};

Extent measure(const QTextDocument& document, int first, int contentEnd, int end) {
    Extent extent;
    bool any = false;
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextBlock block = document.findBlockByNumber(first);
    for (int n = first; n < end && block.isValid(); ++n, block = block.next()) {
        forEachLine(*layout, block, [&](const QTextLine&, qreal top, qreal bottom) {
            if (!any) {
                extent.top = extent.contentBottom = extent.bottom = top;
                any = true;
            }
            extent.bottom = std::max(extent.bottom, bottom);
            if (n < contentEnd)
                extent.contentBottom = std::max(extent.contentBottom, bottom);
        });
        if (n < contentEnd)
            extent.widestPercent = std::min(extent.widestPercent, widestPercentOf(block));
    }
    return extent;
}

// A page's own document: its pictures are the copy's.
class SourcedDocument : public QTextDocument {
public:
    explicit SourcedDocument(const QTextDocument& source)
        : m_source(source) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        return m_source.resource(type, name);
    }

private:
    const QTextDocument& m_source;
};

} // namespace

PaginatedSheets::PaginatedSheets(const QTextDocument& document, const SheetGeometry& geometry,
                                 const QString& markLine)
    : m_geometry(geometry)
    , m_copy(document.clone())
    , m_resolution(resolutionOf(geometry.page()))
    , m_baseFont(document.defaultFont()) {
    layOut(markLine);
}

PaginatedSheets::PaginatedSheets(const QTextDocument& document, const SheetGeometry& geometry,
                                 const QString& markLine, Range selection)
    : m_geometry(geometry)
    , m_copy(document.clone())
    , m_resolution(resolutionOf(geometry.page()))
    , m_baseFont(document.defaultFont()) {
    const int last = m_copy->characterCount() - 1;
    const int from = qBound(0, selection.from, last);
    const int to = qBound(from, selection.to, last);
    QTextCursor cursor(m_copy.get());
    cursor.setPosition(to);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(0);
    cursor.setPosition(from, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_offset = from;
    layOut(markLine);
    m_repeated = m_slots.size() == 1;
}

PaginatedSheets::~PaginatedSheets() = default;

void PaginatedSheets::setWidth(QTextDocument& document, int percent) const {
    document.setTextWidth(m_geometry.textArea().width() * 100.0 / percent);
}

void PaginatedSheets::layOut(const QString& markLine) {
    m_end = m_copy->characterCount() - 1;
    if (!m_geometry.hasRoom() || m_end <= 0)
        return;
    m_copy->documentLayout()->setPaintDevice(&m_resolution);
    m_copy->setDocumentMargin(0);
    setWidth(*m_copy, 100);
    bool marked = false;
    for (QTextBlock block = m_copy->begin(); block.isValid() && !marked; block = block.next())
        marked = isMark(block, markLine);
    if (marked)
        layOutPages(markLine);
    else
        layOutFlow(markLine);
    dropTrailingBlankSlots();
}

void PaginatedSheets::layOutFlow(const QString& markLine) {
    const int blocks = m_copy->blockCount();
    const int widest = measure(*m_copy, 0, blocks, blocks).widestPercent;
    if (widest < 100) {
        m_copyPercent = std::max(kSmallestPercent, widest);
        setWidth(*m_copy, m_copyPercent);
    }
    cutIntoSlots(*m_copy, -1, 0, m_geometry.textArea().height() * 100.0 / m_copyPercent, markLine);
}

void PaginatedSheets::layOutPages(const QString& markLine) {
    // A page runs to the empty line after its mark; a mark without one ends it all the same.
    Page page;
    bool open = false;
    bool afterMark = false;
    int contentEnd = -1;
    const auto close = [&](int end) {
        if (!open)
            return;
        page.endBlock = end;
        page.contentEnd = contentEnd < 0 ? end : contentEnd;
        m_pages.push_back(std::move(page));
        page = Page{};
        open = false;
    };
    int n = 0;
    for (QTextBlock block = m_copy->begin(); block.isValid(); block = block.next(), ++n) {
        const bool isEmpty = block.length() == 1;
        if (afterMark && !isEmpty)
            close(n);
        if (!open) {
            page.firstBlock = n;
            contentEnd = -1;
            open = true;
        }
        const bool mark = isMark(block, markLine);
        if (mark && contentEnd < 0)
            contentEnd = n;
        if (afterMark && isEmpty)
            close(n + 1);
        afterMark = mark;
    }
    close(n);
    for (int i = 0; i < int(m_pages.size()); ++i)
        placePage(i);
}

void PaginatedSheets::placePage(int index) {
    Page& page = m_pages[std::size_t(index)];
    const Extent extent = measure(*m_copy, page.firstBlock, page.contentEnd, page.endBlock);
    page.height = extent.contentHeight();
    page.widestPercent = extent.widestPercent;
    const int start = m_copy->findBlockByNumber(page.firstBlock).position();
    const qreal room = m_geometry.textArea().height();
    if (page.height <= room && page.widestPercent >= 100) {
        page.fit = Fit::Whole;
        page.percent = 100;
        m_slots.append({start, index, extent.top, extent.bottom});
        return;
    }
    // Laid out wider, a page takes no more lines than it does now: one no taller than two slots
    // fits at half its size.
    const bool wordsFitAtSmallest = page.widestPercent >= kSmallestPercent;
    if (wordsFitAtSmallest && page.height <= 2 * room) {
        page.fit = Fit::Shrunk;
        m_slots.append({start, index});
        return;
    }
    page.document = pageDocument(page);
    setWidth(*page.document, kSmallestPercent);
    const int blocks = page.document->blockCount();
    const int contentBlocks = blocks - (page.endBlock - page.contentEnd);
    const qreal halfHeight = measure(*page.document, 0, contentBlocks, blocks).contentHeight();
    const qreal smallestRoom = room * 100 / kSmallestPercent;
    if (wordsFitAtSmallest && halfHeight <= smallestRoom) {
        page.fit = Fit::Shrunk;
        m_slots.append({start, index});
        return;
    }
    page.fit = Fit::Cut;
    page.percent = kSmallestPercent;
    cutIntoSlots(*page.document, index, start, smallestRoom, QString());
}

std::unique_ptr<QTextDocument> PaginatedSheets::pageDocument(const Page& page) const {
    auto document = std::make_unique<SourcedDocument>(*m_copy);
    document->setDefaultFont(m_copy->defaultFont());
    document->setDefaultTextOption(m_copy->defaultTextOption());
    document->setIndentWidth(m_copy->indentWidth());
    document->documentLayout()->setPaintDevice(&m_resolution);
    document->setDocumentMargin(0);
    const QTextBlock first = m_copy->findBlockByNumber(page.firstBlock);
    const QTextBlock last = m_copy->findBlockByNumber(page.endBlock - 1);
    QTextCursor range(m_copy.get());
    range.setPosition(first.position());
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    QTextCursor into(document.get());
    into.insertFragment(range.selection());
    // The first paragraph keeps its own format, not the empty document's.
    QTextCursor head(document->begin());
    head.setBlockFormat(first.blockFormat());
    head.setBlockCharFormat(first.charFormat());
    return document;
}

void PaginatedSheets::resolve(Page& page) const {
    if (page.percent != 0)
        return;
    if (!page.document)
        page.document = pageDocument(page);
    QTextDocument& document = *page.document;
    const int blocks = document.blockCount();
    const int contentBlocks = blocks - (page.endBlock - page.contentEnd);
    const qreal room = m_geometry.textArea().height();
    int laidOutAt = 0;
    const auto fits = [&](int percent) {
        setWidth(document, percent);
        laidOutAt = percent;
        return measure(document, 0, contentBlocks, blocks).contentHeight() <= room * 100 / percent;
    };
    // Half the size fits; no word fits above widestPercent. A page laid out wider takes no more
    // lines than at its size, so the scale at which its present height fits does too.
    int fitting = kSmallestPercent;
    const int highest = std::min(100, page.widestPercent);
    if (page.height * highest / 100 <= room) {
        fitting = highest;
    } else {
        // Between the text that reflows (its height falls with the square of the scale) and the
        // text that does not (with the scale): the first guess is the former.
        int failing = highest + 1;
        int guess = int(100 * std::sqrt(room / page.height));
        while (failing - fitting > 1) {
            const int percent =
                guess > fitting && guess < failing ? guess : (fitting + failing) / 2;
            guess = 0;
            if (fits(percent))
                fitting = percent;
            else
                failing = percent;
        }
    }
    if (laidOutAt != fitting)
        setWidth(document, fitting);
    page.percent = fitting;
    const Extent extent = measure(document, 0, blocks, blocks);
    page.top = extent.top;
    page.bottom = extent.bottom;
}

void PaginatedSheets::cutIntoSlots(const QTextDocument& document, int page, int offset,
                                   qreal height, const QString& markLine) {
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    bool open = false;
    bool afterMark = false; // the last paragraph was the page mark
    Slot slot{};
    qreal lastBottom = 0;
    const auto close = [&] {
        if (open) {
            slot.bottom = lastBottom;
            m_slots.append(slot);
        }
        open = false;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool isEmpty = block.length() == 1;
        if (afterMark && !isEmpty)
            close(); // a page mark without its empty line ends the page all the same
        const bool mark = isMark(block, markLine);
        // The mark and its empty line belong with the text before them.
        const bool staysWithPrevious = mark || (afterMark && isEmpty);
        forEachLine(*layout, block, [&](const QTextLine& line, qreal top, qreal bottom) {
            if (open && !staysWithPrevious && bottom - slot.top > height)
                close();
            if (!open) {
                slot = {offset + block.position() + line.textStart(), page, top, bottom};
                open = true;
            }
            lastBottom = bottom;
        });
        if (afterMark && isEmpty)
            close();
        afterMark = mark;
    }
    close();
}

void PaginatedSheets::dropTrailingBlankSlots() {
    while (!m_slots.isEmpty() && isBlankText(*m_copy, m_slots.last().start))
        m_slots.removeLast();
}

int PaginatedSheets::sheetCount() const {
    if (m_repeated)
        return 1;
    const int columns = m_geometry.columns();
    return (slotCount() + columns - 1) / columns;
}

qsizetype PaginatedSheets::slotIndex(int sheet, int k) const {
    if (sheet < 1)
        return -1;
    const qsizetype index =
        m_repeated ? (sheet == 1 ? 0 : -1) : qsizetype(sheet - 1) * m_geometry.columns() + k;
    return index < m_slots.size() ? index : -1;
}

int PaginatedSheets::slotStart(int sheet, int k) const {
    const qsizetype index = slotIndex(sheet, k);
    if (index < 0)
        return endPosition();
    return m_offset + m_slots.at(index).start;
}

int PaginatedSheets::slotPercent(int sheet, int k) const {
    const qsizetype index = slotIndex(sheet, k);
    if (index < 0)
        return 100;
    const Slot& slot = m_slots.at(index);
    if (slot.page < 0)
        return m_copyPercent;
    Page& page = m_pages[std::size_t(slot.page)];
    resolve(page);
    return page.percent;
}

QList<int> PaginatedSheets::sheetsWith(Fit fit) const {
    QList<int> sheets;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots.at(i);
        const Fit own = slot.page >= 0        ? m_pages[std::size_t(slot.page)].fit
                        : m_copyPercent < 100 ? Fit::Shrunk
                                              : Fit::Whole;
        const int sheet = m_repeated ? 1 : int(i / m_geometry.columns()) + 1;
        if (own == fit && (sheets.isEmpty() || sheets.last() != sheet))
            sheets.append(sheet);
    }
    return sheets;
}

QList<int> PaginatedSheets::shrunkSheets() const {
    return sheetsWith(Fit::Shrunk);
}

QList<int> PaginatedSheets::cutSheets() const {
    return sheetsWith(Fit::Cut);
}

QFont PaginatedSheets::numberFont() const {
    // In the page's pixels, which the painter's units are while drawing.
    QFont font = m_baseFont;
    const int dpi = m_geometry.page().dpiY;
    const qreal pixels = m_baseFont.pointSizeF() > 0 ? m_baseFont.pointSizeF() * dpi / 72.0
                                                     : m_baseFont.pixelSize() * dpi / 96.0;
    font.setPixelSize(qMax(1, qRound(pixels)));
    return font;
}

void PaginatedSheets::drawSheet(QPainter& painter, int sheet, bool numbered,
                                const QRectF& target) const {
    const PageArea& page = m_geometry.page();
    const QSize picture = m_geometry.pictureSize();
    if (!page.isValid() || picture.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / picture.width(), target.height() / picture.height());
    painter.setRenderHint(QPainter::Antialiasing);
    if (numbered) {
        painter.save();
        const QPoint at = m_geometry.sheetNumberPosition();
        painter.scale(double(SheetGeometry::kPictureUnitsPerInch) / page.dpiX,
                      double(SheetGeometry::kPictureUnitsPerInch) / page.dpiY);
        painter.setFont(numberFont());
        painter.setPen(Qt::black);
        const QPointF topLeft(at.x() * page.dpiX / double(SheetGeometry::kPictureUnitsPerInch),
                              at.y() * page.dpiY / double(SheetGeometry::kPictureUnitsPerInch));
        painter.drawText(topLeft + QPointF(0, painter.fontMetrics().ascent()),
                         QString::number(sheet));
        painter.restore();
    }
    painter.scale(double(SheetGeometry::kPictureUnitsPerInch) / page.dpiX,
                  double(SheetGeometry::kPictureUnitsPerInch) / page.dpiY);
    const int columns = m_geometry.columns();
    const qreal height = m_geometry.textArea().height();
    for (int k = 0; k < columns; ++k) {
        const qsizetype index = slotIndex(sheet, k);
        if (index < 0)
            break;
        const Slot& slot = m_slots.at(index);
        const QTextDocument* source = m_copy.get();
        int percent = m_copyPercent;
        qreal top = slot.top;
        qreal bottom = slot.bottom;
        if (slot.page >= 0) {
            Page& shown = m_pages[std::size_t(slot.page)];
            resolve(shown);
            percent = shown.percent;
            if (shown.fit != Fit::Whole)
                source = shown.document.get();
            if (shown.fit == Fit::Shrunk) {
                top = shown.top;
                bottom = shown.bottom;
            }
        }
        const qreal scale = percent / 100.0;
        const QRect rect = m_geometry.slotRect(k);
        const QRectF band(0, top, rect.width() / scale, qMin(bottom - top, height / scale));
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(QPointF(0, 0), band.size()));
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        // Lines that only touch the band belong to the slots before and after: they are not
        // drawn at all, so that no hidden text of another slot lands on a printed page.
        context.clip = band.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        source->documentLayout()->draw(&painter, context);
        ListLabels::paint(painter, *source, context.clip);
        painter.restore();
    }
    painter.restore();
}

} // namespace Quorvandel
