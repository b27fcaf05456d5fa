#pragma once

#include <QTimer>
#include <QWidget>

namespace Quorvandel {

// A one-line strip whose text scrolls from right to left in a loop while it is active; inactive
// it is an empty bar.
class ScrollingStrip : public QWidget {
    Q_OBJECT

public:
    explicit ScrollingStrip(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool isActive() const { return m_timer.isActive(); }
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    QString m_text;
    QTimer m_timer;
    int m_offset = 0;
};

} // namespace Quorvandel
