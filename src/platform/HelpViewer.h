#pragma once

#include <QWidget>

class QTextBrowser;

namespace Quorvandel {

// The help: HTML pages shown in a window of their own, with links between them.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the contents page; raises a UserError naming it when it is missing.
    void showContents(const QString& contentsPage);
    QTextBrowser* browser() const { return m_browser; }

protected:
    // Esc closes it, as it closes the program's dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* m_browser;
};

} // namespace Quorvandel
