#include "preview/SheetView.h"

#include "preview/PaginatedSheets.h"

#include <QPainter>

namespace Quorvandel {

SheetView::SheetView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetView::showSheet(const PaginatedSheets* sheets, int sheet, bool numbered) {
    m_sheets = sheets;
    m_sheet = sheet;
    m_numbered = numbered;
    update();
}

void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_sheets)
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    m_sheets->drawSheet(painter, m_sheet, m_numbered, QRectF(rect()));
}

} // namespace Quorvandel
