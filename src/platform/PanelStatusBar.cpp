#include "platform/PanelStatusBar.h"

#include <QCursor>
#include <QLabel>

namespace Quorvandel {

PanelStatusBar::PanelStatusBar(int panels, QWidget* parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        // Ordinary (not permanent) widgets: a message hides them and clearing it shows them.
        addWidget(label);
        m_panels << label;
    }
}

QString PanelStatusBar::panelText(int i) const {
    return m_panels.value(i) ? m_panels.at(i)->text() : QString();
}

void PanelStatusBar::setPanelText(int i, const QString& text) {
    if (QLabel* label = m_panels.value(i))
        label->setText(text);
}

void PanelStatusBar::clearPanels() {
    for (QLabel* label : std::as_const(m_panels))
        label->clear();
}

int PanelStatusBar::panelWidth(int i) const {
    return m_panels.value(i) ? m_panels.at(i)->maximumWidth() : 0;
}

void PanelStatusBar::setPanelWidths(int width) {
    for (QLabel* label : std::as_const(m_panels))
        label->setFixedWidth(std::max(0, width));
}

void PanelStatusBar::showPanelsUntilPointerMoves() {
    clearMessage();
    m_heldAt = QCursor::pos();
}

void PanelStatusBar::showHint(const QString& hint) {
    if (m_heldAt) {
        if (!hint.isEmpty() && QCursor::pos() == *m_heldAt)
            return;
        m_heldAt.reset();
    }
    if (hint.isEmpty())
        clearMessage();
    else
        showMessage(hint);
}

} // namespace Quorvandel
