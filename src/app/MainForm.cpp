/*
 * Builds the main window, binds its actions to the document, project and generation controllers,
 * and takes the window through start-up, file hand-over, resizing and closing. The constructor
 * only wires things up and puts them in their initial state; settings, the start-up project and
 * the command line file wait for the first show event. Handlers run inside command(), so one that
 * stops early by throwing ends there instead of in Qt's event loop. The controllers share the
 * project record, the options and the document held by the window, and report back to it by
 * signals.
 */
#include "app/MainForm.h"

#include "app/AppInfo.h"
#include "app/EditCommands.h"
#include "app/WebAddresses.h"
#include "app/XpMenuStyle.h"
#include "platform/Command.h"
#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/PanelStatusBar.h"
#include "platform/QtPrompts.h"
#include "platform/ScrollingStrip.h"
#include "platform/UserError.h"
#include "project/ProjectListBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QUrl>

namespace Quorvandel {

// Members are initialised in the order the class declares them, and the controllers take
// references and pointers to the prompts, actions, widgets and records before them. Moving a
// declaration can therefore hand a controller something not yet constructed. m_ownPrompts is
// filled only when the caller supplied no prompts; m_prompts points to whichever is in use.
MainWindow::MainWindow(const Setup& setup, QWidget* parent)
    : QMainWindow(parent)
    , m_ownPrompts(setup.prompts ? nullptr : std::make_unique<QtPrompts>(this, AppInfo::title()))
    , m_prompts(setup.prompts ? setup.prompts : m_ownPrompts.get())
    , m_appDir(setup.appDir)
    , m_helpDir(setup.helpDir)
    , m_commandLineFile(setup.commandLineFile)
    , m_actions(this)
    , m_ui(this, m_actions)
    , m_document(m_ui.RxRed, &m_rxRes, m_ui.StatusBar, *m_prompts, m_actions.FileSave)
    , m_project({m_ui.ListBox, m_ui.ProjectList, m_ui.StatusBar1, this}, m_ticket, m_options,
                m_document, *m_prompts, m_actions, m_appDir)
    , m_generation({m_ticket,
                    m_document,
                    m_project,
                    *m_prompts,
                    {this, m_ui.SecretPanel, m_ui.Anim, m_ui.StatusBar, m_ui.RxRed}}) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(AppInfo::title());
    resize(823, 607);
    // resize() has to come first, because rect() supplies the size to centre. In a work area of
    // 1920 by 1040 at the origin the centres are (959, 519) and (411, 303), so the window goes to
    // (548, 216).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    addActions(m_actions.all());
    m_ui.ProjectPanel->installEventFilter(this);
    m_ui.FilePanel->installEventFilter(this);
    connectActions();
    FormCreate();
}

// Defined here because deleting through unique_ptr needs the complete Prompts type, which the
// header only forward-declares. Members go in reverse order of declaration, so the controllers are
// destroyed before the records and prompts they refer to.
MainWindow::~MainWindow() = default;

bool MainWindow::command(const std::function<void()>& handler) {
    return runCommand(*m_prompts, handler);
}

void MainWindow::connectActions() {
    // The handler is copied into the connection, since the slot outlives this function. The
    // checked argument of triggered is dropped; handlers that need it ask the action.
    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [this, handler] { command(handler); });
    };
    MainActions& a = m_actions;
    DocumentController& doc = m_document;
    ProjectController& project = m_project;

    using EditCommands::Command;
    // The focus widget is looked up when the action fires, not now, so one Cut action serves
    // whichever field has the focus at that moment.
    const auto edit = [on](QAction* action, Command c) {
        on(action, [c] { EditCommands::run(c, QApplication::focusWidget()); });
    };
    edit(a.EditCut, Command::Cut);
    edit(a.EditCopy, Command::Copy);
    edit(a.EditPaste, Command::Paste);
    edit(a.EditSelectAll, Command::SelectAll);
    edit(a.EditUndo, Command::Undo);
    edit(a.EditDelete, Command::Delete);

    // Capturing the local reference by reference binds to the member it names, so these handlers
    // stay valid after this function returns.
    on(a.OpenProject, [&project] { project.OpenProjectExecute(); });
    on(a.SaveProject, [&project] { project.SaveProjectExecute(); });
    on(a.SaveAsProject, [&project] { project.SaveAsProjectExecute(); });
    on(a.CloseProject, [&project] { project.CloseProjectExecute(); });
    on(a.Tools, [&project] { project.ToolsExecute(); });
    on(a.Run, [this] { m_generation.RunExecute(); });

    on(a.FileOpen, [&doc] { doc.FileOpenExecute(); });
    on(a.FileSave, [&doc] { doc.FileSaveExecute(); });
    on(a.FileSaveAs, [&doc] { doc.FileSaveAsExecute(); });
    on(a.FileClear, [&doc] { doc.FileClearExecute(); });
    // Exit goes through close() and so through closeEvent(), where the questions about unsaved
    // work are asked.
    connect(a.OutExit, &QAction::triggered, this, &QWidget::close);

    on(a.AddVop, [&project] { project.AddVopExecute(); });
    on(a.DelVop, [&project] { project.DelVopExecute(); });
    on(a.ReNameF, [&project] { project.ReNameFExecute(); });
    on(a.MoveUp, [&project] { project.MoveUpExecute(); });
    on(a.MoveDown, [&project] { project.MoveDownExecute(); });

    on(a.XPStyle, [this] { XPStyleExecute(); });
    on(a.StartLoad, [this] { StartLoadExecute(); });
    on(a.ShortPath, [this] { ShortPathExecute(); });
    on(a.ResizeRed, [this] { ResizeRedExecute(); });
    on(a.HelpContents, [this] { HelpContentsExecute(); });
    // These menu items are found by object name, so a name changed in the layout leaves the item
    // without a handler and gives no error.
    for (QAction* item : menuBar()->findChildren<QAction*>()) {
        if (item->objectName() == QLatin1String("N10"))
            on(item, [this] { N10Click(); });
        else if (item->objectName() == QLatin1String("N14"))
            on(item, [this] { N14Click(); });
    }

    connect(m_ui.ListBox, &QListWidget::itemSelectionChanged, this,
            [this] { command([this] { m_project.ListBoxClick(); }); });
    connect(m_ui.ProjectList, &QTableWidget::cellDoubleClicked, this,
            [this] { command([this] { m_project.ProjectListDblClick(); }); });
    connect(m_ui.MiddlePnl, &QSplitter::splitterMoved, this, &MainWindow::FormResize);
    connect(&m_project, &ProjectController::listEmptied, this, &MainWindow::creationSteps);
    // The template is prepared again for the next project.
    connect(&m_project, &ProjectController::projectClosed, this,
            [this] { m_generation.ticketTemplate().setReady(false); });
    connect(m_ui.RxRed, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_ui.RedMenu->popup(m_ui.RxRed->mapToGlobal(at)); });
}

void MainWindow::FormCreate() {
    creationSteps();
}

// Runs from the constructor and again on listEmptied, so each step here must bear repeating in a
// window already in use.
void MainWindow::creationSteps() {
    FormResize();
    // Plain concatenation relies on the folder ending with a separator: "/opt/q/" gives
    // "/opt/q/Options.dat", while "/opt/q" would give "/opt/qOptions.dat". FormShow() and
    // FormCloseQuery() use the path set here.
    m_optionsFile = m_appDir + QStringLiteral("Options.dat");
    m_project.UpdateStatusBar();
    m_document.UpdateCursorPos();
    m_document.setDialogFolder(m_appDir + QStringLiteral("InputFile"));
    m_document.SetFileName(DocumentController::untitledFile());
    m_project.setProjectModified(false);
    m_project.ButtonListEnabled();
    m_project.resetTabStop();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow(), which can show prompts and change the window state; a further show
    // event arriving meanwhile must not begin the start-up again.
    m_shown = true;
    FormShow();
}

void MainWindow::FormShow() {
    // The tab stop follows the list as it is laid out now, before any file is listed.
    m_project.resetTabStop();
    // The window fills the work area: a window manager does it by maximising (frame included),
    // a bare display by the geometry.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // The reset precedes the reading, so it cannot undo anything the file supplies.
    m_options.resetPrintSettings();
    // A damaged settings file is reported; the program goes on with what could be read.
    command([this] { m_options.readFile(m_optionsFile); });
    setXpMenus(m_options.xpMenus());
    // setChecked() does not emit triggered, so the handlers that write these choices back to the
    // options do not run here.
    m_actions.XPStyle->setChecked(m_xpMenus);
    m_actions.StartLoad->setChecked(m_options.reloadsLastProject());
    m_actions.ShortPath->setChecked(m_options.shortPathInTitle());
    const QString last = m_options.lastProject();
    // The last project is opened only if the option is on, a name is recorded and the file still
    // exists. If it was moved or deleted, the program begins with an untitled project and default
    // record instead of an error.
    if (m_options.reloadsLastProject() && !last.isEmpty() && QFileInfo::exists(last)) {
        command([this, last] { m_project.LoadProject(last); });
    } else {
        m_project.SetProjectName(ProjectController::untitledProject());
        m_ticket.createDefaults(m_appDir);
    }
    // The file named on the command line comes after the start-up project, so that the list
    // and the project record agree.
    if (!m_commandLineFile.isEmpty())
        command([this] { LoadFileExecute(m_commandLineFile); });
    m_project.SetMemo();
    m_project.ButtonListEnabled();
    m_ui.ListBox->setFocus();
    // Cleared last, so that nothing the start-up steps did to the document counts as unsaved work.
    m_document.setModified(false);
}

// Call this inside command(): the save checks stop the load by leaving the function early. A file
// with none of the three extensions is passed over without a message.
void MainWindow::LoadFileExecute(const QString& fileName) {
    const auto is = [&](const char* extension) {
        return FileNames::hasExtension(fileName, QLatin1StringView(extension));
    };
    if (is(".vop") || is(".rtf")) {
        // A handed-over file does not replace unsaved work without asking.
        m_document.CheckFileSave();
        // The count is taken before the file is loaded, hence >=: with a limit of 15, as the
        // message says, 14 files pass and 15 are refused. The number in the message is literal
        // text and must be kept in step with kMaxFiles.
        if (m_project.fileCount() >= ProjectRecord::kMaxFiles) {
            m_prompts->message(QStringLiteral("В проект можно включить не более 15 файлов"));
            return;
        }
        m_document.LoadFileRed(fileName);
    } else if (is(".kvb")) {
        // Both checks precede the load, so stopping at either leaves the current project and
        // document open.
        m_project.CheckProjectSave();
        m_document.CheckFileSave();
        m_project.LoadProject(fileName);
        m_project.SetMemo();
    }
}

void MainWindow::WMOpenFile(const QString& fileName) {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (!fileName.isEmpty())
        command([this, fileName] { LoadFileExecute(fileName); });
}

// The divisions are whole-number ones: a project panel 401 pixels wide gives 200, a file panel of
// 800 gives 266.
void MainWindow::FormResize() {
    m_ui.StatusBar1->setPanelWidths(m_ui.ProjectPanel->width() / 2);
    m_ui.StatusBar->setPanelWidths(m_ui.FilePanel->width() / 3);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A widget already has its new size when its Resize event arrives, so the widths can be worked
    // out at once. The event is passed on, not consumed.
    if (event->type() == QEvent::Resize &&
        (watched == m_ui.ProjectPanel || watched == m_ui.FilePanel))
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ResizeRedExecute() {
    MainActions& a = m_actions;
    // The panel itself holds the state. isHidden() is used because isVisible() is also false
    // whenever the window is not shown.
    const bool expand = !m_ui.ProjectPanel->isHidden();
    m_ui.ProjectPanel->setVisible(!expand); // the middle bar goes and comes with it
    for (QAction* action : {a.OpenProject, a.CloseProject, a.SaveProject, a.SaveAsProject})
        action->setEnabled(!expand);
    m_ui.Tickets1->menuAction()->setEnabled(!expand);
    a.ResizeRed->setIcon(QIcon::fromTheme(expand ? QStringLiteral("view-restore")
                                                 : QStringLiteral("view-fullscreen")));
    const QString hint =
        expand ? QStringLiteral("Свернуть редактор") : QStringLiteral("Развернуть редактор");
    a.ResizeRed->setToolTip(hint);
    a.ResizeRed->setStatusTip(hint);
    m_ui.StatusBar->setPanelWidths(m_ui.FilePanel->width() / 3);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::ShowHint(const QString& hint) {
    m_ui.StatusBar->showHint(hint);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::FormCloseQuery() {
    // The settings are written first and in any case; a failure is reported and does not keep
    // the window open.
    command([this] { m_options.writeFile(m_optionsFile); });
    // The result decides the closing: stopping at the document's check skips the project's check
    // and keeps the window open.
    return command([this] {
        m_document.CheckFileSave();
        m_project.CheckProjectSave();
    });
}

void MainWindow::HelpContentsExecute() {
    // m_help is a QPointer and turns null when the closed viewer deletes itself, so an open viewer
    // is reused and a closed one is built anew.
    if (!m_help) {
        m_help = new HelpViewer(this);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_help->showContents(m_helpDir + QStringLiteral("QUORVANDEL.html"));
}

void MainWindow::N10Click() {
    QDesktopServices::openUrl(QUrl(WebAddresses::site()));
}

void MainWindow::N14Click() {
    QDesktopServices::openUrl(QUrl(WebAddresses::forum()));
}

void MainWindow::setXpMenus(bool on) {
    m_xpMenus = on;
    const QString sheet = on ? xpMenuStyleSheet() : QString();
    menuBar()->setStyleSheet(sheet);
    m_ui.RedMenu->setStyleSheet(sheet);
}

void MainWindow::XPStyleExecute() {
    // A checkable action has already changed state when triggered arrives, so isChecked() gives
    // the new choice.
    setXpMenus(m_actions.XPStyle->isChecked());
    m_options.setXpMenus(m_xpMenus);
}

void MainWindow::StartLoadExecute() {
    m_options.setReloadsLastProject(m_actions.StartLoad->isChecked());
}

void MainWindow::ShortPathExecute() {
    m_options.setShortPathInTitle(m_actions.ShortPath->isChecked());
}

} // namespace Quorvandel
