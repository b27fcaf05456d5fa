#pragma once

#include "app/SettingsRecord.h"
#include "editor/Document.h"
#include "editor/DocumentCommands.h"
#include "editor/FileDialogs.h"
#include "editor/FindReplaceCommand.h"
#include "generator/GenerationCommand.h"
#include "options/ProjectOptions.h"
#include "options/TicketTemplate.h"
#include "platform/CompanionSettings.h"
#include "project/ProjectCommands.h"
#include "project/ProjectModel.h"

#include <QObject>
#include <QTextDocument>

#include <functional>

namespace Quorvandel {

class Prompts;

// Everything the running program works on, without a window: the general settings, the open
// project, the editor's document, the template the options dialog edits, and the commands over
// them. The main window shows it and hands it the user's commands; the tests drive it directly.
class Workspace : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString appDir; // Options.dat, InputFile/, ShablonFile/; ends with a separator
        // The file named on the command line, dispatched by its extension at the start.
        QString commandLineFile;
    };

    Workspace(const Setup& setup, Prompts& prompts, QObject* parent = nullptr);

    SettingsRecord& settings() { return m_settings; }
    // The general settings Options.dat has no room for (the editor's zoom), in its companion;
    // read and written with it.
    CompanionSettings& moreSettings() { return m_moreSettings; }
    ProjectModel& project() { return m_project; }
    Document& document() { return m_document; }
    FileDialogs& dialogs() { return m_dialogs; }
    TicketTemplate& ticketTemplate() { return m_template; }
    ProjectOptions& options() { return m_options; }
    DocumentCommands& documentCommands() { return m_documentCommands; }
    ProjectCommands& projectCommands() { return m_projectCommands; }
    GenerationCommand& generation() { return m_generation; }
    FindReplaceCommand& search() { return m_search; }
    Prompts& prompts() { return m_prompts; }
    const QString& appDir() const { return m_appDir; }
    QString settingsFile() const { return m_appDir + QStringLiteral("Options.dat"); }

    // Runs a command through the one place where commands end: a failure is shown in the error
    // box, a Cancel ends it silently. True when it ran to its end.
    bool command(const std::function<void()>& handler);

    // The start: the settings are read (a damaged file is reported and the start goes on), the
    // last project is reloaded when the settings ask for it, then the file named on the command
    // line is dispatched.
    void start();
    // Dialogs in InputFile/, an untitled document, an unchanged project: how the program starts,
    // and starts again when the last file leaves the project.
    void startAfresh();
    // A file handed to the program: .vop and .rtf open in the editor and join the project, .kvb
    // opens as the project, anything else is ignored.
    void openByExtension(const QString& path);
    // The close request: the settings are written (a failure is reported and does not keep the
    // program open), then the document and the project are offered for saving. True when the
    // program may end.
    bool mayClose();

Q_SIGNALS:
    void startedAfresh();

private:
    // Said once a path: a last project the settings cannot hold is not reopened at the start.
    void warnOfUnstorableLastProject();

    Prompts& m_prompts;
    QString m_appDir;
    QString m_commandLineFile;
    SettingsRecord m_settings;
    CompanionSettings m_moreSettings{QStringLiteral("программы")};
    ProjectModel m_project;
    Document m_document;
    FileDialogs m_dialogs;
    QTextDocument m_templateDocument;
    TicketTemplate m_template;
    DocumentCommands m_documentCommands;
    ProjectCommands m_projectCommands;
    GenerationCommand m_generation;
    FindReplaceCommand m_search;
    ProjectOptions m_options;
    QString m_warnedOfProject;
};

} // namespace Quorvandel
