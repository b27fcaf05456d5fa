#include "support/MainWindowFixture.h"

#include "platform/ActionIcons.h"

#include <QTest>
#include <QWindow>

namespace Quorvandel {

MainWindowFixture::MainWindowFixture() {
    ActionIcons::useInstalledTheme();
}

MainWindow& MainWindowFixture::start(const QString& commandLineFile) {
    m_form = std::make_unique<MainWindow>(
        MainWindow::Setup{appDir(), appDir() + QStringLiteral("Help/"), commandLineFile, &prompts});
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qWarning("the main window was not exposed");
    return *m_form;
}

MainWindow& MainWindowFixture::startWithQtPrompts() {
    m_form = std::make_unique<MainWindow>(
        MainWindow::Setup{appDir(), appDir() + QStringLiteral("Help/"), QString(), nullptr});
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qWarning("the main window was not exposed");
    return *m_form;
}

QString MainWindowFixture::caption() const {
    return m_form->windowHandle() ? m_form->windowHandle()->title() : QString();
}

bool MainWindowFixture::close() {
    return m_form->close();
}

} // namespace Quorvandel
