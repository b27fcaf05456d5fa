#include "platform/HelpViewer.h"

#include "platform/ActionIcons.h"
#include "platform/UserError.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace Quorvandel {

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Справка"));
    resize(760, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    auto* back = bar->addAction(ActionIcons::themed(QStringLiteral("go-previous")),
                                QStringLiteral("Назад"), m_browser, &QTextBrowser::backward);
    bar->addAction(ActionIcons::themed(QStringLiteral("go-home")), QStringLiteral("Содержание"),
                   m_browser, &QTextBrowser::home);
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::showContents(const QString& contentsPage) {
    if (!QFileInfo::exists(contentsPage))
        throw UserError(QStringLiteral("Не найден файл справки %1").arg(shownPath(contentsPage)));
    m_browser->setSource(QUrl::fromLocalFile(contentsPage));
    show();
    raise();
    activateWindow();
}

} // namespace Quorvandel
