#include "platform/ScrollingStrip.h"

#include <QPainter>

namespace Quorvandel {

ScrollingStrip::ScrollingStrip(QWidget* parent)
    : QWidget(parent) {
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, &ScrollingStrip::step);
}

void ScrollingStrip::setText(const QString& text) {
    m_text = text;
    update();
}

void ScrollingStrip::setActive(bool active) {
    m_offset = 0;
    if (active)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void ScrollingStrip::step() {
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    m_offset = (m_offset + 2) % std::max(1, width() + textWidth);
    update();
}

void ScrollingStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!isActive())
        return;
    p.setPen(Qt::red);
    p.drawText(QRect(width() - m_offset, 0, width() * 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

} // namespace Quorvandel
