#pragma once

#include "app/MainWindow.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <memory>

namespace Quorvandel {

// A main window over a fresh program folder, answering its prompts from a script.
class MainWindowFixture : public ProgramFolder {
public:
    MainWindowFixture();

    // Creates the window and shows it (which runs its first-showing steps).
    MainWindow& start(const QString& commandLineFile = QString());
    // The same with the prompts the program shows (Qt's message boxes and file dialogs).
    MainWindow& startWithQtPrompts();
    MainWindow& form() { return *m_form; }
    // The window's caption as the desktop shows it (the mark of unsaved changes resolved).
    QString caption() const;
    // Closes the window as its close button would; true when it closed.
    bool close();

    ScriptedPrompts prompts;

private:
    std::unique_ptr<MainWindow> m_form;
};

} // namespace Quorvandel
