#pragma once

#include "editor/DocumentController.h"

#include <QObject>
#include <QString>

#include <functional>

class QTableWidget;

namespace Quorvandel {

class SettingsRecord;
class PanelStatusBar;
class ProjectListBox;
class Prompts;
class ProjectRecord;
struct MainActions;

// The project side of the main window: the list of question files in step with the project
// record, the options panel, the project status bar, the project's name and the commands that
// add, remove, move and rename files and open, save and close projects.
class ProjectController : public QObject, public DocumentProject {
    Q_OBJECT

public:
    struct Widgets {
        ProjectListBox* list;
        QTableWidget* options;
        PanelStatusBar* statusBar;
        QWidget* window; // its caption names the project; its font measures the names
    };

    ProjectController(const Widgets& widgets, ProjectRecord& ticket, SettingsRecord& options,
                      DocumentController& document, Prompts& prompts, const MainActions& actions,
                      QString appDir, QObject* parent = nullptr);

    static QString untitledProject();

    bool projectModified() const { return m_projectModified; }
    void setProjectModified(bool modified) { m_projectModified = modified; }
    const QString& lastProject() const;
    bool isNamed() const { return lastProject() != untitledProject(); }
    // The entry the user selected, or -1.
    int selectedIndex() const;
    // The list's tab stop: a third of its width.
    void resetTabStop();
    // Shows the project options dialog (connected by the options dialog).
    std::function<void()> showOptionsDialog;

    // DocumentProject
    int fileCount() const override;
    bool AddFile(const QString& fileName, bool fromProject) override;
    void fileEnteredFromEditor() override;
    void ButtonListEnabled() override;
    void UpdateStatusBar() override;

    void AddVopExecute();
    void DelVopExecute();
    void MoveUpExecute();
    void MoveDownExecute();
    void ReNameFExecute();
    void ListBoxClick();
    void ProjectListDblClick();
    void ToolsExecute();

    void CheckProjectSave();
    // True when the project was written.
    bool SaveProjectExecute();
    bool SaveAsProjectExecute();
    void OpenProjectExecute();
    void CloseProjectExecute();
    void LoadProject(const QString& fileName);
    void SetProjectName(const QString& name);
    void SetMemo();

Q_SIGNALS:
    // The last file was removed: the window runs its creation steps again.
    void listEmptied();
    // A project with files was closed (what was prepared for it no longer holds).
    void projectClosed();

private:
    void setProjectCommandsEnabled(bool tools, bool run);
    void selectSilently(int row);
    QString entryFor(const QString& fileName) const;

    Widgets m_w;
    ProjectRecord& m_ticket;
    SettingsRecord& m_options;
    DocumentController& m_document;
    Prompts& m_prompts;
    const MainActions& m_actions;
    QString m_appDir;
    bool m_projectModified = false;
};

} // namespace Quorvandel
