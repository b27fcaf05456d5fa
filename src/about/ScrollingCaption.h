#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace Quorvandel {

// A caption that scrolls by one character a tick: the text and a gap after it are rotated, and
// each tick's text is handed to whoever shows it (a window's title). It starts at the first
// character whenever the text changes or the scrolling is switched on or off; switched off, or
// with an interval of 0, the whole text is shown and stays.
class ScrollingCaption : public QObject {
    Q_OBJECT

public:
    enum class Direction { Left, Right };

    // `caption` is the owner's caption as it is now: the text to scroll until another is set.
    explicit ScrollingCaption(const QString& caption, QObject* parent = nullptr);

    QString caption() const { return m_caption; }
    // Another text is shown whole at once and scrolls from its first character; the same text
    // changes nothing.
    void setCaption(const QString& caption);

    Direction direction() const { return m_direction; }
    void setDirection(Direction direction) { m_direction = direction; }
    // The gap between the text's end and its next start; five blanks unless set.
    QString space() const { return m_space; }
    void setSpace(const QString& space) { m_space = space; }
    // Each shown text also becomes the application's title (the task bar's text).
    bool isMainWindow() const { return m_mainWindow; }
    void setMainWindow(bool mainWindow) { m_mainWindow = mainWindow; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Milliseconds between ticks, 200 unless set; 0 stops the scrolling.
    quint16 interval() const { return m_interval; }
    void setInterval(quint16 interval);

    // Where in the text and the gap the shown text begins, from 1.
    int scrollPosition() const { return m_position; }
    bool isScrolling() const { return m_timer.isActive(); }

    // One tick: shows the rotated text and moves on by a character.
    void scrollStep();

Q_SIGNALS:
    // The owner's caption is to read `text`.
    void shown(const QString& text);
    // The application's title is to read `text` (only when isMainWindow()).
    void applicationTitleShown(const QString& text);
    // After every tick.
    void stepped();

private:
    void showWhole();
    void show(const QString& text);
    void updateTimer();

    QString m_caption;
    QString m_space = QStringLiteral("     ");
    Direction m_direction = Direction::Left;
    bool m_mainWindow = false;
    bool m_enabled = true;
    quint16 m_interval = 200;
    int m_position = 1;
    QTimer m_timer;
};

} // namespace Quorvandel
