#pragma once

#include <QWidget>

class QProgressBar;

namespace Quorvandel {

// The small window that shows how far a run has come. The run does not return to
// the event loop while it works, so every change is painted at once.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // The bar at `percent`, the caption "Выполнено .... N%".
    void setPercent(int percent);
    int percent() const;

    static QString initialCaption(); // "Выполнено ..."
    static QString captionFor(int percent);

private:
    QProgressBar* m_bar;
};

} // namespace Quorvandel
