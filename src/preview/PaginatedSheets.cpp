#include "preview/PaginatedSheets.h"

#include "text/ListLabels.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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

void PaginatedSheets::layOut(const QString& markLine) {
    m_end = m_copy->characterCount() - 1;
    if (!m_geometry.hasRoom() || m_end <= 0)
        return;
    const QSize area = m_geometry.textArea();
    QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    layout->setPaintDevice(&m_resolution);
    m_copy->setDocumentMargin(0);
    m_copy->setTextWidth(area.width());

    const qreal height = area.height();
    bool open = false;
    bool afterMark = false; // the last paragraph was the page mark
    Slot slot{};
    qreal lastBottom = 0;
    const auto close = [&] {
        if (open)
            m_slots.append({slot.start, slot.top, lastBottom});
        open = false;
    };
    for (QTextBlock block = m_copy->begin(); block.isValid(); block = block.next()) {
        const bool isEmpty = block.length() == 1;
        if (afterMark && !isEmpty)
            close(); // a page mark without its empty line ends the page all the same
        const bool isMark = !markLine.isEmpty() && block.text() == markLine;
        // The mark and its empty line belong with the text before them.
        const bool staysWithPrevious = isMark || (afterMark && isEmpty);
        const QTextLayout* lines = block.layout();
        const qreal blockTop = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.height();
            if (open && !staysWithPrevious && bottom - slot.top > height)
                close();
            if (!open) {
                slot = {block.position() + line.textStart(), top, bottom};
                open = true;
            }
            lastBottom = bottom;
        }
        if (afterMark && isEmpty)
            close();
        afterMark = isMark;
    }
    close();
    dropTrailingBlankSlots();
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
    QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    for (int k = 0; k < columns; ++k) {
        const qsizetype index = slotIndex(sheet, k);
        if (index < 0)
            break;
        const Slot& slot = m_slots.at(index);
        const QRect rect = m_geometry.slotRect(k);
        const QRectF band(0, slot.top, rect.width(), qMin(slot.bottom - slot.top, height));
        painter.save();
        painter.setClipRect(QRectF(rect.topLeft(), band.size()));
        painter.translate(rect.left(), rect.top() - slot.top);
        QAbstractTextDocumentLayout::PaintContext context;
        // Lines that only touch the band belong to the slots before and after: they are not
        // drawn at all, so that no hidden text of another slot lands on a printed page.
        context.clip = band.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        ListLabels::paint(painter, *m_copy, context.clip);
        painter.restore();
    }
    painter.restore();
}

} // namespace Quorvandel
