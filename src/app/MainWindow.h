#pragma once

#include "app/MainWindowLayout.h"
#include "app/WindowActions.h"
#include "app/Workspace.h"
#include "editor/EditorActions.h"
#include "project/ProjectActions.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace Quorvandel {

class EditorSearch;
class EditorZoom;
class FormattingControls;
class HelpViewer;
class InsertionTools;
class ProjectOptionsDialog;
class LineTools;
class Prompts;

// The main window: it shows the workspace (the project side on the left, the document on the
// right), hands the user's commands to it, and keeps every command's enabled state in line with
// the workspace's state.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    struct Setup {
        QString appDir;  // Options.dat, InputFile/, ShablonFile/; ends with a separator
        QString helpDir; // the help pages; ends with a separator
        // The file named on the command line, dispatched by its extension at the first showing.
        QString commandLineFile;
        // The prompts to use (not owned); the Qt prompts over this window when null.
        Prompts* prompts = nullptr;
    };

    explicit MainWindow(const Setup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& workspace() { return *m_workspace; }
    MainWindowLayout& ui() { return m_ui; }
    WindowActions& windowActions() { return m_windowActions; }
    ProjectActions& projectActions() { return m_projectActions; }
    EditorActions& editorActions() { return m_editorActions; }
    // Character and paragraph formatting; actOn() hands the character commands to another editor.
    FormattingControls& formatting() { return *m_formatting; }
    LineTools& lineTools() { return *m_lineTools; }
    InsertionTools& insertion() { return *m_insertion; }
    EditorSearch& search() { return *m_search; }
    EditorZoom& zoom() { return *m_zoom; }
    QAction* runAction() const { return m_run; }
    // The project options dialog; while it shows, formatting commands belong to its template
    // editor (see its showingChanged signal).
    ProjectOptionsDialog* optionsDialog() const { return m_optionsDialog; }
    QList<QAction*> allActions() const;
    bool xpMenusOn() const { return m_xpMenus; }
    bool editorExpanded() const { return m_editorExpanded; }

    // Runs a command through the one place where commands end (errors shown, Cancel silent).
    bool command(const std::function<void()>& handler);
    // The same under the wait cursor, for commands that read or write files.
    bool busyCommand(const std::function<void()>& handler);
    // "Сложность вопроса…": asks for the weight and marks the lines under the caret with it.
    void askQuestionWeight();

    // A second instance handed a file over (empty: it had none): the window comes to the front
    // and the file is opened by its extension. While a prompt or another modal window is open the
    // file waits, and is opened once none is.
    void openHandedOverFile(const QString& fileName);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    void observeWorkspace();
    void startShowing();
    void refreshCommandStates();
    void refreshTitle();
    void refreshEditorTitle();
    void refreshProjectStatus();
    void refreshCaretPosition();
    void fitStatusPanels();
    void toggleExpandedEditor();
    void setXpMenus(bool on);
    void showHelp();
    void runGeneration();
    void showRunHistory();
    void showPreview();
    void openWaitingFiles();

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
    QString m_helpDir;
    std::unique_ptr<Workspace> m_workspace;
    WindowActions m_windowActions;
    ProjectActions m_projectActions;
    EditorActions m_editorActions;
    QAction* m_run;
    QAction* m_runRecord;
    QAction* m_runHistory;
    QAction* m_examSheet;
    MainWindowLayout m_ui;
    ProjectOptionsDialog* m_optionsDialog;
    FormattingControls* m_formatting;
    LineTools* m_lineTools;
    InsertionTools* m_insertion;
    EditorSearch* m_search;
    EditorZoom* m_zoom;
    QPointer<HelpViewer> m_help;
    QStringList m_waitingFiles;
    QTimer m_waitingFilesTimer;
    bool m_shown = false;
    bool m_xpMenus = false;
    bool m_editorExpanded = false;
};

} // namespace Quorvandel
