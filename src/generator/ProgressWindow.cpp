/*
 * Shows a fixed-size window holding nothing but a percentage bar, and keeps the bar and the title
 * in step through setPercent(). The bar itself stores the percentage.
 */
#include "generator/ProgressWindow.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace Quorvandel {

// The window hints ask for a title bar only, with no close button.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(initialCaption());
    setWindowModality(Qt::ApplicationModal);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    setFixedSize(300, 25);
}

QString ProgressWindow::initialCaption() {
    return QStringLiteral("Выполнено ...");
}

QString ProgressWindow::captionFor(int percent) {
    return QStringLiteral("Выполнено .... %1%").arg(percent);
}

void ProgressWindow::setPercent(int percent) {
    m_bar->setValue(percent);
    setWindowTitle(captionFor(percent));
    // repaint() paints before it returns, where update() would wait for the event loop.
    if (isVisible())
        repaint();
}

int ProgressWindow::percent() const {
    return m_bar->value();
}

} // namespace Quorvandel
