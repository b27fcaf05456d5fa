/*
 * Rotates a text by timer and emits each result for others to display. Changes of text or enabling
 * go through showWhole(), which resets the position and restarts the timer.
 */
#include "about/ScrollingCaption.h"

namespace Quorvandel {

ScrollingCaption::ScrollingCaption(const QString& caption, QObject* parent)
    : QObject(parent)
    , m_caption(caption) {
    connect(&m_timer, &QTimer::timeout, this, &ScrollingCaption::scrollStep);
    updateTimer();
}

void ScrollingCaption::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    showWhole();
}

void ScrollingCaption::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    showWhole();
}

void ScrollingCaption::setInterval(quint16 interval) {
    if (interval == m_interval)
        return;
    m_interval = interval;
    updateTimer();
}

// Restarting the timer gives the whole text a full interval before the first tick.
void ScrollingCaption::showWhole() {
    show(m_caption);
    m_position = 1;
    updateTimer();
}

void ScrollingCaption::show(const QString& text) {
    Q_EMIT shown(text);
    if (m_mainWindow)
        Q_EMIT applicationTitleShown(text);
}

void ScrollingCaption::scrollStep() {
    const QString text = m_caption + m_space;
    if (!text.isEmpty()) {
        // setSpace() may shorten the text without resetting the position, hence the clamp. With
        // "abc" and a gap of two blanks, position 2 gives start 1: "bc", the gap, then "a".
        const qsizetype start = std::clamp<qsizetype>(m_position, 1, text.size()) - 1;
        show(text.mid(start) + text.left(start));
        if (m_direction == Direction::Left)
            m_position = m_position >= text.size() ? 1 : m_position + 1;
        else
            m_position = m_position <= 1 ? int(text.size()) : m_position - 1;
    }
    Q_EMIT stepped();
}

void ScrollingCaption::updateTimer() {
    m_timer.stop();
    if (m_interval != 0 && m_enabled)
        m_timer.start(m_interval);
}

} // namespace Quorvandel
