#pragma once

#include "app/MainActions.h"
#include "app/MainWindowLayout.h"
#include "app/SettingsRecord.h"
#include "editor/DocumentController.h"
#include "generator/GenerationController.h"
#include "project/ProjectController.h"
#include "project/ProjectRecord.h"

#include <QMainWindow>
#include <QPointer>
#include <QTextDocument>

#include <memory>

namespace Quorvandel {

class HelpViewer;
class Prompts;

// The main window: it owns the program's state (the project record, the general settings, the
// document) and the two sides that work on it, and wires every command to the side that carries
// it out.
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

    MainActions& actions() { return m_actions; }
    MainWindowLayout& ui() { return m_ui; }
    SettingsRecord& options() { return m_options; }
    ProjectRecord& ticket() { return m_ticket; }
    QTextDocument& rxRes() { return m_rxRes; }
    DocumentController& document() { return m_document; }
    ProjectController& project() { return m_project; }
    GenerationController& generation() { return m_generation; }
    Prompts& prompts() { return *m_prompts; }
    const QString& appDir() const { return m_appDir; }
    const QString& optionsFile() const { return m_optionsFile; }
    bool xpMenusOn() const { return m_xpMenus; }

    // Runs a command through the one place where commands end (errors shown, Cancel silent).
    bool command(const std::function<void()>& handler);

    void FormResize();
    void ResizeRedExecute();
    void ShowHint(const QString& hint);
    // The close request: true when the window may close.
    bool FormCloseQuery();
    void HelpContentsExecute();
    void N10Click();
    void N14Click();
    void XPStyleExecute();
    void StartLoadExecute();
    void ShortPathExecute();
    // The load-by-extension dispatcher: .vop and .rtf open in the editor, .kvb as the project.
    void LoadFileExecute(const QString& fileName);
    // A second instance handed a file name over (empty: it had none).
    void WMOpenFile(const QString& fileName);
    void FormShow();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // The creation steps that the removal of the last project file runs again.
    void creationSteps();
    void connectActions();
    void setXpMenus(bool on);

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
    QString m_appDir;
    QString m_helpDir;
    QString m_optionsFile;
    QString m_commandLineFile;

    MainActions m_actions;
    MainWindowLayout m_ui;
    SettingsRecord m_options;
    ProjectRecord m_ticket;
    QTextDocument m_rxRes;
    DocumentController m_document;
    ProjectController m_project;
    GenerationController m_generation;
    QPointer<HelpViewer> m_help;
    bool m_shown = false;
    bool m_xpMenus = false;
};

} // namespace Quorvandel
