#pragma once

#include "app/MainForm.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Quorvandel {

// A main window over a fresh program folder (with InputFile/ and Help/), answering its prompts
// from a script.
class MainWindowFixture {
public:
    MainWindowFixture();

    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString inputDir() const { return appDir() + QStringLiteral("InputFile/"); }
    QString optionsFile() const { return appDir() + QStringLiteral("Options.dat"); }

    // Creates the window and shows it (which runs its first-showing steps).
    MainWindow& start(const QString& commandLineFile = QString());
    MainWindow& form() { return *m_form; }
    // Closes the window as its close button would; true when it closed.
    bool close();

    // A question file with these lines, written as the editor writes it; returns its path.
    QString writeQuestions(const QString& name, const QStringList& lines,
                           const QString& folder = QString()) const;
    // A project file listing these files; returns its path.
    QString writeFile(const QString& name, const QStringList& files) const;

    ScriptedPrompts prompts;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_form;
};

} // namespace Quorvandel
