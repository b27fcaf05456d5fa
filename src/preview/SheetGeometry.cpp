#include "preview/SheetGeometry.h"

#include <QtGlobal>

#include <algorithm>

namespace Quorvandel {

namespace {

constexpr int kMaxMarginMm = 1000;

int marginPixels(qint32 millimetres, int perMillimetre) {
    return std::clamp(millimetres, 0, kMaxMarginMm) * perMillimetre;
}

} // namespace

PageArea PageArea::a4(bool landscape) {
    // 210 × 297 mm at 600 dpi
    const QSize portrait(4961, 7016);
    return {landscape ? portrait.transposed() : portrait, 600, 600};
}

double PageArea::portraitAspect() const {
    const double w = std::min(size.width(), size.height());
    const double h = std::max(size.width(), size.height());
    return w > 0 ? h / w : 1.0;
}

SheetGeometry::SheetGeometry(const PageArea& page, const PrintSettings& settings)
    : m_page(page)
    , m_columns(std::clamp(settings.columns, 1, kMaxColumns)) {
    const int mx = pixelsPerMillimetre(page.dpiX);
    const int my = pixelsPerMillimetre(page.dpiY);
    m_left = marginPixels(settings.leftMargin, mx);
    m_right = marginPixels(settings.rightMargin, mx);
    m_top = marginPixels(settings.topMargin, my);
    m_bottom = marginPixels(settings.bottomMargin, my);
}

int SheetGeometry::pixelsPerMillimetre(int dpi) {
    return qRound(dpi / 25.4);
}

QRect SheetGeometry::slotRect(int k) const {
    const qint64 width = m_page.size.width();
    const int left = int(width * k / m_columns) + m_left;
    const int right = int(width * (k + 1) / m_columns) - m_right;
    const int top = m_top;
    const int bottom = m_page.size.height() - m_bottom;
    if (right <= left || bottom <= top)
        return QRect(left, top, 0, 0);
    return QRect(left, top, right - left, bottom - top);
}

QSize SheetGeometry::textArea() const {
    QSize area = slotRect(0).size();
    for (int k = 1; k < m_columns; ++k)
        area = area.boundedTo(slotRect(k).size());
    return area;
}

bool SheetGeometry::hasRoom() const {
    return m_page.isValid() && !textArea().isEmpty();
}

QSize SheetGeometry::pictureSize() const {
    if (!m_page.isValid())
        return {};
    return {int(qint64(m_page.size.width()) * kPictureUnitsPerInch / m_page.dpiX),
            int(qint64(m_page.size.height()) * kPictureUnitsPerInch / m_page.dpiY)};
}

QPoint SheetGeometry::sheetNumberPosition() const {
    const QSize picture = pictureSize();
    return {picture.width() - 30, picture.height() - 30};
}

QSize sheetSizeOnScreen(int scale, double portraitAspect, bool landscape) {
    const int other = int(scale * portraitAspect);
    return landscape ? QSize(other, scale) : QSize(scale, other);
}

} // namespace Quorvandel
