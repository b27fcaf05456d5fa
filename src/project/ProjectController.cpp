/*
 * Keeps the list of question files, the project record and the window around them in step.
 * Commands use a row's number as the index into the record, so list and record must keep the same
 * order. Changes raise m_projectModified, which CheckProjectSave reads before a project is opened
 * or closed; a Cancel there throws SilentAbort and ends the whole command. Loading runs through
 * closing: the record goes back to defaults, is read from the file, and the list is then filled
 * from it.
 */
#include "project/ProjectController.h"

#include "app/AppInfo.h"
#include "app/MainActions.h"
#include "app/SettingsRecord.h"
#include "text/QuestionFile.h"
#include "platform/FileNames.h"
#include "platform/OverrideCursor.h"
#include "platform/PanelStatusBar.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"
#include "project/ProjectListBox.h"
#include "project/ProjectSummary.h"
#include "project/ProjectRecord.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTableWidget>

namespace Quorvandel {

namespace {

// The name a file is listed under: its file name without the last four characters (the
// extension with its dot, taken to be three letters long).
QString listedName(const QString& path) {
    // "Algebra.vop" gives "Algebra". The lower bound matters for names shorter than four
    // characters: left() with a negative length would return the whole name, while zero gives an
    // empty one.
    const QString name = fileNamePart(path);
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

// The record, settings, document controller, prompts and actions are kept as references, so they
// must outlive this object.
ProjectController::ProjectController(const Widgets& widgets, ProjectRecord& ticket, SettingsRecord& options,
                                     DocumentController& document, Prompts& prompts,
                                     const MainActions& actions, QString appDir, QObject* parent)
    : QObject(parent)
    , m_w(widgets)
    , m_ticket(ticket)
    , m_options(options)
    , m_document(document)
    , m_prompts(prompts)
    , m_actions(actions)
    , m_appDir(std::move(appDir)) {
    // Gives the document controller its way back: it reaches the project through the
    // DocumentProject interface.
    m_document.setProject(this);
}

QString ProjectController::untitledProject() {
    return SettingsRecord::untitledProject();
}

const QString& ProjectController::lastProject() const {
    return m_options.lastProject();
}

// Goes by the selection, not by the list's current row, so it gives -1 once selectSilently(-1) has
// cleared the selection.
int ProjectController::selectedIndex() const {
    const QList<QListWidgetItem*> selected = m_w.list->selectedItems();
    return selected.isEmpty() ? -1 : m_w.list->row(selected.constFirst());
}

void ProjectController::selectSilently(int row) {
    // Slots connected to the list's own signals do not run for a row chosen by code, only for the
    // user's choice. The blocker restores the earlier state when it goes, so a caller that has
    // already blocked the list keeps it blocked.
    const QSignalBlocker blocker(m_w.list);
    m_w.list->setCurrentRow(row);
    if (row < 0)
        m_w.list->clearSelection();
    m_w.list->viewport()->update();
}

void ProjectController::resetTabStop() {
    m_w.list->setTabStop(m_w.list->width() / 3);
}

int ProjectController::fileCount() const {
    return m_ticket.fileCount();
}

// Builds the row's text as name, tab, question count, for instance "Algebra", a tab and "12". The
// list box splits it at the tab to draw two columns, so the tab must stay. The count is asked for
// anew on each call.
QString ProjectController::entryFor(const QString& fileName) const {
    return listedName(fileName) + QLatin1Char('\t') +
           QString::number(QuestionFile::getStringCount(fileName));
}

// Returns false, with list and record unchanged, when the entry is already listed or there is no
// room. With fromProject the path is already in the record, so only the list grows and the limit
// is not tested.
bool ProjectController::AddFile(const QString& fileName, bool fromProject) {
    const QString name = listedName(fileName);
    const int width = m_w.window->fontMetrics().horizontalAdvance(name);
    const QString entry = entryFor(fileName);
    for (int i = 0; i < m_w.list->count(); ++i) {
        if (m_w.list->item(i)->text().compare(entry, Qt::CaseInsensitive) == 0)
            return false;
    }
    // The record has room for fifteen files; a sixteenth is never entered.
    if (!fromProject && m_w.list->count() >= ProjectRecord::kMaxFiles)
        return false;
    if (width > m_w.list->tabStop())
        m_w.list->setTabStop(m_w.list->tabStop() + 5);
    m_w.list->addItem(entry);
    // The new row must be selected before the record is written, since selectedIndex() supplies
    // the slot. With two files listed, the third gets row 2, its path goes to slot 2 and the count
    // becomes 3.
    selectSilently(m_w.list->count() - 1);
    if (!fromProject) {
        m_ticket.setFile(selectedIndex(), fileName);
        m_ticket.setFileCount(m_w.list->count());
    }
    // Raised for files of a project being loaded too; LoadProject lowers it again after its last
    // AddFile.
    m_projectModified = true;
    return true;
}

void ProjectController::fileEnteredFromEditor() {
    m_actions.Tools->setEnabled(true);
    // Run needs a project with a name of its own; an untitled one gets Tools only.
    if (isNamed())
        m_actions.Run->setEnabled(true);
}

void ProjectController::setProjectCommandsEnabled(bool tools, bool run) {
    m_actions.Tools->setEnabled(tools);
    m_actions.Run->setEnabled(run);
}

// Depends on the selection alone. Since selectSilently raises no signal from the list, code that
// changes the selection has to call this itself where the buttons must follow.
void ProjectController::ButtonListEnabled() {
    const bool selected = selectedIndex() >= 0;
    for (QAction* a :
         {m_actions.DelVop, m_actions.CloseProject, m_actions.ReNameF, m_actions.SaveProject})
        a->setEnabled(selected);
}

void ProjectController::UpdateStatusBar() {
    const int entries = m_w.list->count();
    int questions = 0;
    // Totals come from the record's paths while the bound comes from the list, so both must hold
    // the same number of files by now.
    for (int i = 0; i < entries; ++i)
        questions += QuestionFile::getStringCount(m_ticket.file(i));
    m_w.statusBar->setPanelText(0, QStringLiteral("Всего файлов    %1").arg(entries));
    m_w.statusBar->setPanelText(1, QStringLiteral("Всего вопросов    %1").arg(questions));
    m_document.clearStatusPanels();
}

// Cells are created the first time a row is filled and reused afterwards, so repeated calls only
// replace texts. Being enabled but neither selectable nor editable, they serve for reading only.
void ProjectController::SetMemo() {
    const auto rows = projectSummaryRows(m_ticket, lastProject());
    QTableWidget* grid = m_w.options;
    int row = 0;
    for (const auto& [key, value] : rows) {
        if (row >= grid->rowCount())
            grid->setRowCount(row + 1);
        for (const auto& [column, text] : {std::pair{0, key}, std::pair{1, value}}) {
            QTableWidgetItem* item = grid->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                if (column == 0)
                    item->setBackground(QColor(192, 192, 192)); // the key column is silver
                grid->setItem(row, column, item);
            }
            item->setText(text);
        }
        ++row;
    }
}

void ProjectController::SetProjectName(const QString& name) {
    // The settings always get the full name, because saving writes to lastProject(); ShortPath
    // shortens only the caption.
    m_options.setLastProject(name);
    const QString shown = m_actions.ShortPath->isChecked() ? fileNamePart(name) : name;
    m_w.window->setWindowTitle(QStringLiteral("%1 - %2").arg(shown, AppInfo::title()));
}

void ProjectController::AddVopExecute() {
    FileDialogState& dialog = m_document.openDialog();
    dialog.filterIndex = 2;
    m_document.FileOpenExecute();
    // Set again because the user may have switched the filter in the dialog, and the same dialog
    // state serves later openings.
    dialog.filterIndex = 2;
}

void ProjectController::DelVopExecute() {
    const int i = selectedIndex();
    if (m_w.list->count() == 0 || i < 0)
        return;
    // The document is offered for saving before anything is removed, under its own name; a
    // Cancel leaves the project as it was.
    m_document.FileClearExecute();
    {
        // takeItem hands the item over to the caller, hence the delete. The block keeps the row
        // change from reaching the list's slots while the record still holds the removed file.
        const QSignalBlocker blocker(m_w.list);
        delete m_w.list->takeItem(i);
    }
    m_ticket.removeFile(i);
    if (m_w.list->count() == 0) {
        Q_EMIT listEmptied();
        setProjectCommandsEnabled(false, false);
    } else {
        // Removing row 2 selects row 1; removing row 0 selects the new row 0.
        selectSilently(std::max(0, i - 1));
        UpdateStatusBar();
        setProjectCommandsEnabled(true, true);
    }
    m_projectModified = true;
    ButtonListEnabled();
}

void ProjectController::MoveUpExecute() {
    const int i = selectedIndex();
    // Covers both the top row and no selection, where i is -1.
    if (i - 1 < 0)
        return;
    const QSignalBlocker blocker(m_w.list);
    // The item is taken out before it is inserted. With A, B, C and i = 2, C leaves and goes in at
    // 1, giving A, C, B; the record swaps slots 1 and 2 to match.
    m_w.list->insertItem(i - 1, m_w.list->takeItem(i));
    m_ticket.swapFiles(i - 1, i);
    selectSilently(i - 1);
}

void ProjectController::MoveDownExecute() {
    const int i = selectedIndex();
    if (i < 0 || i + 1 >= m_w.list->count())
        return;
    const QSignalBlocker blocker(m_w.list);
    // The target index counts rows after the removal. With A, B, C and i = 0, taking A leaves B,
    // C, and inserting at 1 gives B, A, C.
    m_w.list->insertItem(i + 1, m_w.list->takeItem(i));
    m_ticket.swapFiles(i, i + 1);
    selectSilently(i + 1);
}

void ProjectController::ReNameFExecute() {
    const int i = selectedIndex();
    if (i < 0)
        return;
    const QString entry = m_w.list->item(i)->text();
    const std::optional<QString> typed =
        m_prompts.input(QStringLiteral("Переименование файла: ") + entry,
                        QStringLiteral("Введите новое имя"), QuestionFile::clearStr(entry));
    if (!typed)
        return;
    // The new name stays in the file's folder: a name that would lead elsewhere is refused
    // like any rename the system refuses.
    if (typed->isEmpty() || typed->contains(QLatin1Char('/')) || typed->contains(QLatin1Char('\\')))
        return;
    const QString oldPath = m_ticket.file(i);
    const QString folder = QFileInfo(oldPath).path();
    // The user types the name without extension: "b" for a file in D:\T becomes D:\T\b.VOP.
    const QString newPath =
        QDir::toNativeSeparators(QDir(folder).filePath(*typed + QStringLiteral(".VOP")));
    // The disk comes first: list and record change only after the rename has succeeded.
    // QFile::rename does not overwrite, so a name already taken in the folder fails here.
    if (oldPath.isEmpty() || !QFile::rename(oldPath, newPath))
        return;
    {
        const QSignalBlocker blocker(m_w.list);
        delete m_w.list->takeItem(i);
        m_ticket.setFile(i, newPath);
        m_w.list->insertItem(i, *typed + QLatin1Char('\t') +
                                    QString::number(QuestionFile::getStringCount(newPath)));
    }
    // If the renamed file is the one in the editor, the document must follow, or it would go on
    // using a path that no longer exists.
    if (m_document.currentFile() == oldPath)
        m_document.SetFileName(newPath);
    m_projectModified = true;
    // No entry stays selected after a rename, so the call below disables the buttons that need
    // one.
    selectSilently(-1);
    ButtonListEnabled();
}

void ProjectController::ListBoxClick() {
    const int i = selectedIndex();
    if (i < 0) {
        ButtonListEnabled();
        return;
    }
    OverrideCursor wait;
    const QString path = m_ticket.file(i);
    // Clicking the entry already in the editor loads nothing, so its unsaved edits stay. For
    // another file, CheckFileSave has to run while the document still bears its old name.
    if (path != m_document.currentFile()) {
        m_document.CheckFileSave();
        m_document.SetFileName(path);
        m_document.LoadCreateDlg(path);
    }
    ButtonListEnabled();
}

void ProjectController::ProjectListDblClick() {
    if (fileCount() != 0)
        ToolsExecute();
    else
        m_prompts.message(QStringLiteral("В проекте нет файлов"));
}

void ProjectController::ToolsExecute() {
    // The function is set from outside; calling an empty std::function would throw. The panel is
    // refreshed afterwards to show what the dialog changed.
    if (showOptionsDialog)
        showOptionsDialog();
    SetMemo();
}

// A normal return means the caller may go on: nothing was changed, the user answered No, or the
// project was written. No leaves the modified flag as it is.
void ProjectController::CheckProjectSave() {
    if (!m_projectModified)
        return;
    const auto answer =
        m_prompts.confirm(QStringLiteral("Сохранить изменения в проекте %1?").arg(lastProject()));
    if (answer == Prompts::Answer::Cancel)
        throw SilentAbort();
    // Yes and then Cancel in the save dialog keeps the caller from discarding the changes.
    if (answer == Prompts::Answer::Yes && !SaveProjectExecute())
        throw SilentAbort();
}

bool ProjectController::SaveProjectExecute() {
    if (lastProject() == untitledProject())
        return SaveAsProjectExecute();
    m_ticket.writeFile(lastProject());
    // Lowered only after the write, so an exception from writeFile leaves the changes marked as
    // unsaved.
    m_projectModified = false;
    return true;
}

bool ProjectController::SaveAsProjectExecute() {
    FileDialogState& dialog = m_document.saveDialog();
    dialog.filterIndex = 3;
    dialog.fileName = lastProject();
    const bool confirmed = m_prompts.saveFile(dialog);
    // The save dialog's state is shared with the document, so the project filter is taken back at
    // once, confirmed or not.
    dialog.filterIndex = 2;
    if (confirmed) {
        const QString name = FileNames::withExtension(dialog.fileName, QStringLiteral(".kvb"));
        // Written first: a project that could not be written does not take the new name.
        m_ticket.writeFile(name);
        SetProjectName(name);
        m_projectModified = false;
    }
    SetMemo();
    return confirmed;
}

void ProjectController::OpenProjectExecute() {
    CheckProjectSave();
    FileDialogState& dialog = m_document.openDialog();
    dialog.filterIndex = 3;
    const bool confirmed = m_prompts.openFile(dialog);
    // The filter goes back to question files whatever happens below.
    struct RestoreFilter {
        FileDialogState& dialog;
        // A destructor does this so that the early return and exceptions from the loading below
        // are covered as well.
        ~RestoreFilter() { dialog.filterIndex = 2; }
    } restore{dialog};
    if (!confirmed)
        return;
    const QString chosen = dialog.fileName;
    m_document.FileOpen1OpenDialogCanClose(chosen);
    if (FileNames::hasExtension(chosen, QLatin1StringView(".kvb")))
        LoadProject(chosen);
    SetMemo();
}

void ProjectController::CloseProjectExecute() {
    // Must come first: the next step overwrites the record with defaults, and a Cancel has to
    // leave it whole.
    CheckProjectSave();
    m_ticket.createDefaults(m_appDir);
    SetProjectName(untitledProject());
    SetMemo();
    // With no files listed there is nothing more to undo: the document stays as it is and
    // projectClosed is not sent.
    if (m_w.list->count() == 0)
        return;
    {
        const QSignalBlocker blocker(m_w.list);
        m_w.list->clear();
    }
    Q_EMIT projectClosed();
    setProjectCommandsEnabled(false, false);
    m_document.FileClearExecute();
}

void ProjectController::LoadProject(const QString& fileName) {
    {
        const QSignalBlocker blocker(m_w.list);
        m_w.list->clear();
    }
    // Lowered so that CloseProjectExecute does not ask about saving; OpenProjectExecute has
    // already asked before it comes here.
    m_projectModified = false;
    CloseProjectExecute();
    m_ticket.readFile(fileName);
    // The name is still the untitled one set by CloseProjectExecute, so a project without files
    // never becomes the last project.
    if (m_ticket.fileCount() == 0) {
        m_prompts.message(QStringLiteral("В проекте нет файлов"));
        return;
    }
    SetProjectName(fileName);
    for (int i = 0; i < m_ticket.fileCount(); ++i)
        AddFile(m_ticket.file(i), true);
    const QString first = m_ticket.file(0);
    // A missing first file is not loaded, yet the document still takes its name and its row is
    // selected.
    if (QFileInfo::exists(first))
        m_document.loadIntoEditor(first);
    m_document.SetFileName(first);
    selectSilently(0);
    m_document.setModified(false);
    // Has to follow the AddFile loop, which marks the project as modified for each file entered.
    m_projectModified = false;
    UpdateStatusBar();
    setProjectCommandsEnabled(true, true);
}

} // namespace Quorvandel
