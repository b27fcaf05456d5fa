#pragma once

#include "editor/DocumentProject.h"

#include <QObject>
#include <QString>

namespace Quorvandel {

class Document;
class DocumentCommands;
class ProjectModel;
class Prompts;
struct FileDialogs;

// The commands of the project side: they add, remove, move and rename the project's question
// files, show the picked file in the editor, and open, save, save under a name and close projects.
// Files opened in the editor join the project through them.
class ProjectCommands : public QObject, public DocumentProject {
    Q_OBJECT

public:
    ProjectCommands(ProjectModel& project, Document& document, DocumentCommands& documentCommands,
                    FileDialogs& dialogs, Prompts& prompts, QObject* parent = nullptr);

    // DocumentProject
    bool admits(const QString& path) override;
    void enterFile(const QString& path) override;
    void filesChanged() override;
    void fileReplaced(const QString& oldPath, const QString& newPath) override;

    // The open dialog on question files; the file chosen joins the project.
    void addFile();
    // The document is offered for saving and closed, then the current entry leaves the list (the
    // file on disk stays); the entry above it becomes current.
    void removeCurrentFile();
    void moveCurrentFileUp();
    void moveCurrentFileDown();
    // Renames the current entry's file on disk in its folder, under a name the user types; a name
    // the system refuses is reported with the reason.
    void renameCurrentFile();
    // The user picked an entry: it becomes current and its file is shown in the editor. When he
    // keeps his document or declines to create a missing file, the entry he came from is current
    // again.
    void pickFile(int row);
    // Asks whoever has the options dialog to show it.
    void showOptions();
    // The options panel was double-clicked: the options dialog, or a word that there are no files.
    void showOptionsFromSummary();

    // Offers unsaved project changes for saving; returns, or ends the calling command by the
    // silent abort when the user cancels.
    void maybeSave();
    // True when the project was written.
    bool save();
    bool saveAs();
    void open();
    void close();
    // Makes the project file the open project and shows its first file. A file that is no
    // project is refused with a message, and the open project stays.
    void load(const QString& path);

Q_SIGNALS:
    // The project options dialog is to be shown, and the command waits until it closes.
    void optionsWanted();
    // The last entry was removed: the window starts afresh.
    void listEmptied();
    // The project the files were listed for was closed or replaced.
    void projectClosed();

private:
    ProjectModel& m_project;
    Document& m_document;
    DocumentCommands& m_documentCommands;
    FileDialogs& m_dialogs;
    Prompts& m_prompts;
};

} // namespace Quorvandel
