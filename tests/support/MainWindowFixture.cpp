#include "support/MainWindowFixture.h"

#include "app/ActionIcons.h"
#include "text/DocumentIo.h"

#include <QDir>
#include <QTest>
#include <QTextDocument>

namespace Quorvandel {

MainWindowFixture::MainWindowFixture() {
    QDir().mkpath(inputDir());
    QDir().mkpath(appDir() + QStringLiteral("Help"));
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

bool MainWindowFixture::close() {
    return m_form->close();
}

QString MainWindowFixture::writeQuestions(const QString& name, const QStringList& lines,
                                          const QString& folder) const {
    const QString dir = folder.isEmpty() ? inputDir() : folder;
    QDir().mkpath(dir);
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    const QString path = QDir(dir).filePath(name);
    DocumentIo::save(path, document);
    return path;
}

QString MainWindowFixture::writeFile(const QString& name, const QStringList& files) const {
    ProjectRecord rec;
    rec.createDefaults(appDir());
    for (int i = 0; i < files.size(); ++i)
        rec.setFile(i, files.at(i));
    rec.setFileCount(int(files.size()));
    const QString path = inputDir() + name;
    rec.writeFile(path);
    return path;
}

} // namespace Quorvandel
