/*
 * Presents a Workspace, which holds the project, document, settings and generation, through one
 * main window. User actions run as commands on the workspace; its models answer with signals, and
 * the refresh methods redraw titles, status bars, the summary and action states from the models'
 * current values. Construction wires the views and shows the initial state, and the first show
 * event starts the workspace and applies the saved settings. Files handed over while a prompt is
 * open wait in a queue until it closes. The views must be destroyed before the workspace.
 */
#include "app/MainWindow.h"

#include "about/AboutBox.h"
#include "app/AppInfo.h"
#include "app/CommandStates.h"
#include "app/EditCommands.h"
#include "app/XpMenuStyle.h"
#include "editor/CaretPosition.h"
#include "editor/EditorSearch.h"
#include "editor/EditorTitle.h"
#include "editor/EditorZoom.h"
#include "editor/FormattingControls.h"
#include "editor/InsertionTools.h"
#include "editor/LineTools.h"
#include "editor/QuestionWeights.h"
#include "generator/RunAction.h"
#include "generator/RunDisplay.h"
#include "generator/RunHistoryDialog.h"
#include "options/ProjectOptionsDialog.h"
#include "platform/CommandAction.h"
#include "platform/FileNames.h"
#include "platform/HelpViewer.h"
#include "platform/OverrideCursor.h"
#include "platform/PanelStatusBar.h"
#include "platform/QtPrompts.h"
#include "platform/ScrollingStrip.h"
#include "platform/UserError.h"
#include "platform/WebAddresses.h"
#include "preview/PreviewWindow.h"
#include "project/ProjectListView.h"
#include "project/ProjectSummaryTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QJsonValue>
#include <QKeyEvent>
#include <QLabel>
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

namespace {

const QString kEditorZoom = QStringLiteral("editorZoom");
// The same default goes into both the storing and the reading of the zoom, so the two cannot
// disagree about what counts as normal.
const QJsonValue kNormalZoom = 100;

} // namespace

// The order of construction matters: the workspace takes the prompts by reference, the layout
// needs the finished actions, and the options dialog edits options that belong to the workspace.
// m_ownPrompts stays empty when the caller supplies prompts, and m_prompts then points to the
// caller's, which are not deleted here.
MainWindow::MainWindow(const Setup& setup, QWidget* parent)
    : QMainWindow(parent)
    , m_ownPrompts(setup.prompts ? nullptr : std::make_unique<QtPrompts>(this, AppInfo::title()))
    , m_prompts(setup.prompts ? setup.prompts : m_ownPrompts.get())
    , m_helpDir(setup.helpDir)
    , m_workspace(std::make_unique<Workspace>(Workspace::Setup{setup.appDir, setup.commandLineFile},
                                              *m_prompts))
    , m_windowActions(this)
    , m_projectActions(this)
    , m_editorActions(this)
    , m_run(createRunAction(this))
    , m_runRecord(createRunRecordAction(this))
    , m_runHistory(createRunHistoryAction(this))
    , m_examSheet(createExamSheetAction(this))
    , m_ui(this, {m_windowActions, m_projectActions, m_editorActions, m_run, m_runRecord,
                  m_runHistory, m_examSheet})
    , m_optionsDialog(new ProjectOptionsDialog(m_workspace->options(), *m_prompts, this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(AppInfo::title());
    resize(823, 607);
    // Centring uses the size set just above. For a work area of 1600 by 860 at the origin the
    // centres are (799, 429) and (411, 303), which puts the window at (388, 126).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Actions added to the window itself keep their shortcuts working even when no visible menu or
    // tool bar carries them.
    addActions(allActions());

    QTextEdit* editor = m_ui.editor;
    // The editor becomes a view of the workspace's document, which has a default font of its own.
    // The editor's font is therefore noted before the exchange and given to the new document after
    // it.
    const QFont editorFont = editor->font();
    editor->setDocument(m_workspace->document().textDocument());
    editor->document()->setDefaultFont(editorFont);
    // The zoom the user leaves the editor at is kept with the general settings (see
    // startShowing()).
    m_zoom = new EditorZoom(editor);
    connect(m_zoom, &EditorZoom::zoomed, this, [this](int percent) {
        m_workspace->moreSettings().setValue(kEditorZoom, percent, kNormalZoom);
    });
    // Ctrl+Tab leaves the editor, where Tab types a tab.
    editor->installEventFilter(this);
    // Until something is loaded, the empty editor says how to begin.
    editor->setPlaceholderText(
        QStringLiteral("Чтобы начать, откройте демонстрационный проект «Демонстрация» "
                       "(Ctrl+P) или файлы вопросов (Ctrl+O)."));
    m_ui.fileList->setProject(&m_workspace->project());
    m_formatting = new FormattingControls(
        m_editorActions, editor, {m_ui.fontSize, m_ui.fontName, m_ui.fontColor}, *m_prompts, this);
    // The page mark setting is asked for through a callback each time, because loading a project
    // or changing its options can alter it after this point.
    m_lineTools = new LineTools(
        m_editorActions, editor, [this] { return m_workspace->project().record().hidesPageMark(); },
        this);
    m_insertion = new InsertionTools(m_editorActions, editor, *m_prompts, this);
    m_search = new EditorSearch(*editor, m_workspace->search(), this);
    m_insertion->typeInLayout(m_optionsDialog->templateEditor());

    // The timer is only set up here; openWaitingFiles() starts it when a prompt is in the way and
    // stops it when the way is free.
    m_waitingFilesTimer.setInterval(100);
    connect(&m_waitingFilesTimer, &QTimer::timeout, this, &MainWindow::openWaitingFiles);
    m_ui.projectPanel->installEventFilter(this);
    m_ui.editorPanel->installEventFilter(this);
    connectCommands();
    observeWorkspace();
    // The signals connected above report changes only, so the initial state has to be drawn once
    // by hand.
    fitStatusPanels();
    refreshProjectStatus();
    refreshCaretPosition();
    refreshTitle();
    refreshEditorTitle();
    showProjectSummary(*m_ui.projectSummary, m_workspace->project());
    refreshCommandStates();
}

// Child widgets left to the base class would be deleted after this class's members, and so after
// m_workspace.
MainWindow::~MainWindow() {
    // The views go before the workspace they show.
    delete m_optionsDialog;
    // takeCentralWidget() hands ownership to the caller, so the widget has to be deleted here.
    delete takeCentralWidget();
}

QList<QAction*> MainWindow::allActions() const {
    return m_windowActions.all() + m_projectActions.all() + m_editorActions.all() +
           QList<QAction*>{m_run, m_runRecord, m_examSheet, m_runHistory};
}

bool MainWindow::command(const std::function<void()>& handler) {
    return m_workspace->command(handler);
}

// Offers the weight at the caret as the starting value and works on a copy of the editor's cursor.
// Cancel gives no value and changes nothing. An entry that parse() turns into 0 is refused by
// throwing UserError, so this must run inside command(), which reports it.
void MainWindow::askQuestionWeight() {
    QTextCursor cursor = m_ui.editor->textCursor();
    const std::optional<QString> typed = m_prompts->input(
        QStringLiteral("Сложность вопроса"), QStringLiteral("Сложность (вес) вопроса, от 1 до 9:"),
        QString::number(QuestionWeights::weightAt(cursor)));
    if (!typed)
        return;
    const int weight = QuestionWeights::parse(*typed);
    if (weight == 0)
        throw UserError(QStringLiteral("Сложность вопроса — число от 1 до 9"));
    QuestionWeights::setWeight(cursor, weight);
}

// The cursor guard lives until command() has returned, so the former cursor comes back however the
// handler ended, and the result is passed on unchanged.
bool MainWindow::busyCommand(const std::function<void()>& handler) {
    // Files are read and written under the hourglass; the prompts on the way show the arrow.
    OverrideCursor wait;
    return command(handler);
}

// Each action is tied to its handler through one of two wrappers: "on" for quick commands and
// "busy" for those that read or write files and need the hourglass. A new command that touches
// files belongs with the second.
void MainWindow::connectCommands() {
    const auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [this, handler] { command(handler); });
    };
    // The commands that read or write files.
    const auto busy = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [this, handler] { busyCommand(handler); });
    };
    // The handlers below capture these references and are called long after this function returns.
    // That works because the references name objects reached through the workspace, not locals of
    // this function.
    Workspace& w = *m_workspace;
    DocumentCommands& document = w.documentCommands();
    ProjectCommands& project = w.projectCommands();

    using EditCommands::Command;
    // The target is found at the moment of the command, so the same actions serve the editor, the
    // template editor or any other field with the focus.
    const auto edit = [on](QAction* action, Command c) {
        on(action, [c] { EditCommands::run(c, QApplication::focusWidget()); });
    };
    const WindowActions& win = m_windowActions;
    edit(win.cut, Command::Cut);
    edit(win.copy, Command::Copy);
    edit(win.paste, Command::Paste);
    edit(win.selectAll, Command::SelectAll);
    edit(win.undo, Command::Undo);
    edit(win.redo, Command::Redo);
    edit(win.deleteSelection, Command::Delete);
    connect(win.exit, &QAction::triggered, this, &QWidget::close);
    // The action has already flipped when triggered arrives, so isChecked() is the new choice. It
    // is applied to the menus first, then stored.
    on(win.xpMenus, [this] {
        setXpMenus(m_windowActions.xpMenus->isChecked());
        m_workspace->settings().setXpMenus(m_xpMenus);
    });
    on(win.reloadLastProject, [this] {
        m_workspace->settings().setReloadsLastProject(
            m_windowActions.reloadLastProject->isChecked());
    });
    on(win.shortPathInTitle, [this] {
        m_workspace->settings().setShortPathInTitle(m_windowActions.shortPathInTitle->isChecked());
    });
    on(win.expandEditor, [this] { toggleExpandedEditor(); });
    on(win.helpContents, [this] { showHelp(); });
    on(win.about, [this] { AboutBox(this).exec(); });
    on(win.preview, [this] { showPreview(); });
    on(m_ui.siteLink, [] { QDesktopServices::openUrl(QUrl(WebAddresses::site())); });
    on(m_ui.forumLink, [] { QDesktopServices::openUrl(QUrl(WebAddresses::forum())); });

    const ProjectActions& p = m_projectActions;
    busy(p.openProject, [&project] { project.open(); });
    busy(p.saveProject, [&project] { project.save(); });
    busy(p.saveProjectAs, [&project] { project.saveAs(); });
    busy(p.closeProject, [&project] { project.close(); });
    on(p.projectOptions, [&project] { project.showOptions(); });
    m_optionsDialog->setTemplateContextMenu(m_ui.editorContextMenu);
    // While the dialog shows, the character commands act on its template editor, and the page
    // mark is not offered for the document behind it.
    connect(m_optionsDialog, &ProjectOptionsDialog::showingChanged, this, [this](bool showing) {
        m_formatting->actOn(showing ? m_optionsDialog->templateEditor() : nullptr);
    });
    // The project commands ask for the dialog by signal, so they need no knowledge of the widget;
    // the window runs it and redraws the summary afterwards.
    connect(&project, &ProjectCommands::optionsWanted, this, [this] {
        m_optionsDialog->run();
        // The panel shows the options as they are now, whatever closed the dialog.
        showProjectSummary(*m_ui.projectSummary, m_workspace->project());
    });
    busy(p.addFile, [&project] { project.addFile(); });
    busy(p.removeFile, [&project] { project.removeCurrentFile(); });
    on(p.renameFile, [&project] { project.renameCurrentFile(); });
    on(p.moveFileUp, [&project] { project.moveCurrentFileUp(); });
    on(p.moveFileDown, [&project] { project.moveCurrentFileDown(); });
    // Runs without the hourglass wrapper, since runGeneration() brings a display with its own
    // waiting strip and animation.
    on(m_run, [this] { runGeneration(); });
    busy(m_runRecord, [&w] { w.generation().openLastRecord(); });
    busy(m_examSheet, [&w] { w.generation().openExamSheet(); });
    on(m_runHistory, [this] { showRunHistory(); });

    const EditorActions& e = m_editorActions;
    busy(e.openFile, [&document] { document.open(); });
    busy(e.saveFile, [&document] { document.save(); });
    busy(e.saveFileAs, [&document] { document.saveAs(); });
    busy(e.closeFile, [&document] { document.close(); });
    on(e.find, [this] { m_search->showDialog(); });
    on(e.findNext, [this] { m_search->findNext(); });
    on(e.insertImage, [this] { m_insertion->insertPicture(); });
    on(e.questionWeight, [this] { askQuestionWeight(); });

    // Picking a file in the list loads it, hence the busy wrapper. The row is copied into the
    // handler, while the project commands are held by reference.
    connect(m_ui.fileList, &ProjectListView::filePicked, this,
            [this, &project](int row) { busyCommand([&project, row] { project.pickFile(row); }); });
    connect(m_ui.projectSummary, &QTableWidget::cellDoubleClicked, this,
            [this, &project] { command([&project] { project.showOptionsFromSummary(); }); });
    connect(m_ui.sideSplitter, &QSplitter::splitterMoved, this, &MainWindow::fitStatusPanels);
    connect(m_ui.editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_ui.editorContextMenu->popup(m_ui.editor->mapToGlobal(at));
    });
}

// Ties the models' signals to the refresh methods. Those take no arguments from the signals and
// read the models afresh, so several signals can share one method and the order in which they
// arrive does not matter.
void MainWindow::observeWorkspace() {
    ProjectModel& project = m_workspace->project();
    Document& document = m_workspace->document();
    const auto states = [this] {
        refreshCommandStates();
    };
    connect(&project, &ProjectModel::currentRowChanged, this, states);
    connect(&project, &ProjectModel::totalsChanged, this, states);
    connect(&project, &ProjectModel::fileNameChanged, this, states);
    connect(&document, &Document::emptyChanged, this, states);
    connect(&m_workspace->generation(), &GenerationCommand::lastRecordChanged, this, states);

    connect(&project, &ProjectModel::fileNameChanged, this, &MainWindow::refreshTitle);
    // The flag drives the "[*]" mark that refreshTitle() puts in the title, so the title need not
    // be rebuilt when only the modified state changes.
    connect(&project, &ProjectModel::modifiedChanged, this, &QWidget::setWindowModified);
    // The braced list needs one common type, so only signals with the same signature can share
    // this loop; modifiedChanged is connected separately below.
    for (auto changed : {&Document::fileNameChanged, &Document::suggestedNameChanged})
        connect(&document, changed, this, &MainWindow::refreshEditorTitle);
    connect(&document, &Document::modifiedChanged, this, &MainWindow::refreshEditorTitle);
    // The hint is cleared once the document stands for a file or the project has files. It goes
    // one way: emptying the project later does not bring the hint back.
    const auto begun = [this] {
        if (m_workspace->document().standsForFile() || m_workspace->project().fileCount() > 0)
            m_ui.editor->setPlaceholderText(QString());
    };
    connect(&document, &Document::fileNameChanged, this, begun);
    connect(&project, &ProjectModel::totalsChanged, this, begun);
    const auto summary = [this] {
        showProjectSummary(*m_ui.projectSummary, m_workspace->project());
    };
    connect(&project, &ProjectModel::fileNameChanged, this, summary);
    connect(&project, &ProjectModel::optionsChanged, this, summary);
    connect(&project, &ProjectModel::totalsChanged, this, &MainWindow::refreshProjectStatus);

    // A cursor made from the document alone stands at its beginning, so reloaded text is shown
    // from the top with nothing selected.
    connect(&document, &Document::reloaded, this,
            [this] { m_ui.editor->setTextCursor(QTextCursor(m_ui.editor->document())); });
    connect(m_ui.editor, &QTextEdit::cursorPositionChanged, this,
            &MainWindow::refreshCaretPosition);
    // A selection can be dropped while the caret stays where it is, so the position signal alone
    // would miss it.
    connect(m_ui.editor, &QTextEdit::selectionChanged, this, &MainWindow::refreshCaretPosition);

    connect(m_workspace.get(), &Workspace::startedAfresh, this, [this] {
        fitStatusPanels();
        refreshCaretPosition();
        m_ui.fileList->resetTabStop();
    });
}

// Collects the facts into a SessionState, lets commandStatesFor() decide, and only then touches
// the actions. The rules thus stay in one place apart from the widgets, and calling this more
// often than needed does no harm. A new fact needs both a field here and a signal, or a direct
// call, that leads to this method.
void MainWindow::refreshCommandStates() {
    const ProjectModel& project = m_workspace->project();
    SessionState state;
    state.editorExpanded = m_editorExpanded;
    // Rows count from 0, so row 0 is a selected first file and a negative row means no selection.
    state.fileSelected = project.currentRow() >= 0;
    state.projectHasFiles = project.fileCount() > 0;
    state.documentHasText = !m_workspace->document().isEmpty();
    state.runRecordKept = m_workspace->generation().lastRecord().has_value();
    const CommandStates c = commandStatesFor(state);
    const ProjectActions& p = m_projectActions;
    p.openProject->setEnabled(c.openProject);
    p.saveProject->setEnabled(c.saveProject);
    p.saveProjectAs->setEnabled(c.saveProjectAs);
    p.closeProject->setEnabled(c.closeProject);
    p.projectOptions->setEnabled(c.projectOptions);
    p.removeFile->setEnabled(c.removeFile);
    p.renameFile->setEnabled(c.renameFile);
    m_run->setEnabled(c.run);
    m_runRecord->setEnabled(c.runRecord);
    // The exam sheet depends on the same kept record as the run record, so one state serves both;
    // Find Next follows Find in the same way.
    m_examSheet->setEnabled(c.runRecord);
    m_ui.ticketsMenu->menuAction()->setEnabled(c.ticketsMenu);
    m_editorActions.saveFile->setEnabled(c.saveFile);
    m_editorActions.find->setEnabled(c.find);
    m_editorActions.findNext->setEnabled(c.find);
    m_windowActions.preview->setEnabled(c.preview);
}

void MainWindow::refreshTitle() {
    const ProjectModel& project = m_workspace->project();
    const QString name = project.fileName();
    // An untitled project is tested first, because it has no path to shorten. With the short form
    // on, "/work/Physics.kvb" is reduced to its file name part; otherwise the whole path is used.
    const QString shown = !project.isNamed() ? ProjectModel::untitledShownName()
                          : m_workspace->settings().shortPathInTitle()
                              ? shownPath(FileNames::fileNamePart(name))
                              : shownPath(name);
    // "[*]": the mark of unsaved project changes, where the desktop puts it.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(shown, AppInfo::title()));
}

void MainWindow::refreshEditorTitle() {
    const Document& document = m_workspace->document();
    m_ui.editorTitle->setText(EditorTitle::of(document));
    m_ui.editorTitle->setToolTip(EditorTitle::toolTipOf(document));
}

void MainWindow::refreshProjectStatus() {
    const ProjectModel& project = m_workspace->project();
    m_ui.projectStatusBar->setPanelText(
        0, QStringLiteral("Всего файлов    %1").arg(project.fileCount()));
    m_ui.projectStatusBar->setPanelText(
        1, QStringLiteral("Всего вопросов    %1").arg(project.totalQuestions()));
    // What the editor's status bar said about the former files no longer holds.
    m_ui.editorStatusBar->clearPanels();
    // Clearing the panels also wipes the caret position in panel 0, so it is written again at
    // once.
    refreshCaretPosition();
}

void MainWindow::refreshCaretPosition() {
    m_ui.editorStatusBar->setPanelText(0, caretPositionText(m_ui.editor->textCursor()));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Marked before the start-up, because starting the workspace can show prompts, and a show
    // event during one must not start it a second time.
    m_shown = true;
    startShowing();
}

// Runs once, on the first show event. The workspace is started before the settings are applied to
// the window, so the menus, check marks, zoom and title reflect what the start brought in.
void MainWindow::startShowing() {
    // The tab stop follows the list as it is laid out now, before any file is listed.
    m_ui.fileList->resetTabStop();
    // The window fills the work area: a window manager does it by maximising (frame included),
    // a bare display by the geometry.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    {
        // The braces limit the hourglass to the start itself.
        OverrideCursor wait;
        m_workspace->start();
    }
    const SettingsRecord& settings = m_workspace->settings();
    setXpMenus(settings.xpMenus());
    // setChecked() does not emit triggered, so putting the marks in place does not write the
    // settings back.
    m_windowActions.xpMenus->setChecked(m_xpMenus);
    m_windowActions.reloadLastProject->setChecked(settings.reloadsLastProject());
    m_windowActions.shortPathInTitle->setChecked(settings.shortPathInTitle());
    // toInt(100) covers a stored value that is not a whole number: a text or 112.5 gives 100.
    m_zoom->setPercent(m_workspace->moreSettings().value(kEditorZoom, kNormalZoom).toInt(100));
    // The constructor set the title before the short path setting was applied, so it is built
    // again.
    refreshTitle();
    m_ui.fileList->setFocus();
}

// Called when another instance passes a file name on. An empty name only brings this window to the
// front; otherwise the file joins the queue and is opened at once or after the current prompt.
void MainWindow::openHandedOverFile(const QString& fileName) {
    // Restored from the task bar only: a maximized window stays maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    if (fileName.isEmpty())
        return;
    m_waitingFiles << fileName;
    openWaitingFiles();
}

void MainWindow::openWaitingFiles() {
    // A file handed over during a prompt would be opened inside it, under the prompt's feet.
    if (QApplication::activeModalWidget() || m_prompts->isShowing()) {
        // The timer calls this method again every 100 ms until the prompt is gone. Starting a
        // running timer merely restarts its interval, so repeated hand-overs are harmless.
        m_waitingFilesTimer.start();
        return;
    }
    m_waitingFilesTimer.stop();
    while (!m_waitingFiles.isEmpty()) {
        // Each file leaves the queue before it is opened. If opening "a" shows a prompt and "b" is
        // handed over meanwhile, the inner call finds the prompt and only starts the timer; this
        // loop then goes on to "b", and the later tick finds the queue empty and stops the timer.
        const QString file = m_waitingFiles.takeFirst();
        // Each file is a command of its own, so a failure with one does not keep the next from
        // being opened.
        busyCommand([this, file] { m_workspace->openByExtension(file); });
    }
}

// Whole-number division drops the remainder: a project panel of 301 pixels gives 150, an editor
// panel of 700 gives 233.
void MainWindow::fitStatusPanels() {
    m_ui.projectStatusBar->setPanelWidths(m_ui.projectPanel->width() / 2);
    m_ui.editorStatusBar->setPanelWidths(m_ui.editorPanel->width() / 3);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_ui.editor) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            // The backward combination may arrive as Backtab or as Tab with Shift, so both are
            // accepted. Ctrl+Shift+Tab makes back true and moves to the previous widget, while
            // plain Ctrl+Tab moves to the next.
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!back);
            // The key is consumed here, or the editor would handle it as well.
            return true;
        }
    }
    if (event->type() == QEvent::Resize &&
        (watched == m_ui.projectPanel || watched == m_ui.editorPanel))
        fitStatusPanels();
    return QMainWindow::eventFilter(watched, event);
}

// The selection is passed as two positions in the document, which are equal when nothing is
// selected. The print settings go in as the starting values and come back only if the dialog is
// accepted.
void MainWindow::showPreview() {
    const QTextCursor selection = m_ui.editor->textCursor();
    SettingsRecord& settings = m_workspace->settings();
    PreviewWindow preview({m_workspace->document().textDocument(), selection.selectionStart(),
                           selection.selectionEnd(), settings.printSettings(), m_prompts,
                           m_workspace->appDir() + QStringLiteral("InputFile")},
                          this);
    // Only the close button keeps what was changed in the preview.
    if (preview.exec() == QDialog::Accepted)
        settings.setPrintSettings(preview.settings());
}

void MainWindow::toggleExpandedEditor() {
    // The flag changes first, because refreshCommandStates() below reads it to decide which
    // project commands are offered. No model signal reports this change, hence the direct call.
    m_editorExpanded = !m_editorExpanded;
    m_ui.projectPanel->setVisible(!m_editorExpanded); // the middle bar goes and comes with it
    QAction* expand = m_windowActions.expandEditor;
    expand->setIcon(themedIcon(m_editorExpanded ? "view-restore" : "view-fullscreen"));
    const QString hint = m_editorExpanded ? QStringLiteral("Свернуть редактор")
                                          : QStringLiteral("Развернуть редактор");
    expand->setToolTip(hint);
    expand->setStatusTip(hint);
    refreshCommandStates();
    m_ui.editorStatusBar->setPanelWidths(m_ui.editorPanel->width() / 3);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        m_ui.editorStatusBar->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true ends the event here, so the base class does not look for a status bar of
        // its own to show the tip in.
        return true;
    }
    return QMainWindow::event(event);
}

// The exit action also arrives here, through close(), so every ordinary way of closing asks the
// workspace first.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_workspace->mayClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::showHelp() {
    // The viewer deletes itself when closed and m_help then becomes null, so this builds a new
    // one; while it is open the same viewer is used again.
    if (!m_help) {
        m_help = new HelpViewer(this);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_help->showContents(m_helpDir + QStringLiteral("QUORVANDEL.html"));
}

void MainWindow::setXpMenus(bool on) {
    m_xpMenus = on;
    const QString sheet = on ? xpMenuStyleSheet() : QString();
    menuBar()->setStyleSheet(sheet);
    // A style sheet reaches a widget and its children only, so the context menu is given the sheet
    // separately from the menu bar.
    m_ui.editorContextMenu->setStyleSheet(sheet);
}

void MainWindow::runGeneration() {
    // The display is a local object, so run() must have finished with it by the time it returns.
    RunDisplay display(
        {this, m_ui.waitingStrip, m_ui.busyAnimation, m_ui.editorStatusBar, m_ui.editor},
        *m_prompts);
    m_workspace->generation().run(display);
}

// Leaving the dialog without accepting discards every change made in it. After acceptance the
// edits go into the project's history first, and only then is a chosen run repeated.
void MainWindow::showRunHistory() {
    RunHistoryDialog dialog(m_workspace->project().history(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The ticks and names are kept also when the run made again is refused.
    m_workspace->project().editHistory([&dialog](RunHistory& history) { dialog.applyTo(history); });
    // An empty value means the dialog was accepted just to keep the edits, and no run is started.
    if (const std::optional<int> run = dialog.repeatedRun()) {
        RunDisplay display(
            {this, m_ui.waitingStrip, m_ui.busyAnimation, m_ui.editorStatusBar, m_ui.editor},
            *m_prompts);
        m_workspace->generation().repeat(*run, display);
    }
}

} // namespace Quorvandel
