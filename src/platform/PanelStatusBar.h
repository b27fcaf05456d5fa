#pragma once

#include <QList>
#include <QStatusBar>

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

private:
    QList<QLabel*> m_panels;
};

} // namespace Quorvandel
