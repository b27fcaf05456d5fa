#pragma once

#include <QList>
#include <QPoint>
#include <QStatusBar>

#include <optional>

class QLabel;

namespace Quorvandel {

// A status bar of a fixed number of text panels of equal width that can switch to a single
// panel showing a hint (an empty hint brings the panels back with their texts).
class PanelStatusBar : public QStatusBar {
    Q_OBJECT

public:
    PanelStatusBar(int panels, QWidget* parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int i) const;
    void setPanelText(int i, const QString& text);
    void clearPanels();
    int panelWidth(int i) const;
    void setPanelWidths(int width);

    void showHint(const QString& hint);
    bool showsHint() const { return !currentMessage().isEmpty(); }
    // Shows the panels, and keeps them until the pointer moves: a command that ends with news
    // in the panels is not hidden by the hint of the button that started it, which the window
    // repeats when the pointer, resting on that button, is given back to it.
    void showPanelsUntilPointerMoves();

private:
    QList<QLabel*> m_panels;
    std::optional<QPoint> m_heldAt; // where the pointer rested when the panels were kept
};

} // namespace Quorvandel
