#include "project/ProjectCommands.h"

#include "editor/Document.h"
#include "editor/DocumentCommands.h"
#include "editor/FileDialogs.h"
#include "platform/Command.h"
#include "platform/FileNames.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"
#include "project/ProjectModel.h"
#include "project/ProjectRecord.h"
#include "project/RecordPaths.h"
#include "text/QuestionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quorvandel {

namespace {

// Puts a dialog's filter back when the command ends, however it ends.
class FilterRestored {
public:
    FilterRestored(FileDialogState& dialog, int filterIndex)
        : m_dialog(dialog)
        , m_filterIndex(filterIndex) {}
    ~FilterRestored() { m_dialog.filterIndex = m_filterIndex; }
    FilterRestored(const FilterRestored&) = delete;
    FilterRestored& operator=(const FilterRestored&) = delete;

private:
    FileDialogState& m_dialog;
    int m_filterIndex;
};

QString noFilesText() {
    return QStringLiteral("В проекте нет файлов");
}

} // namespace

ProjectCommands::ProjectCommands(ProjectModel& project, Document& document,
                                 DocumentCommands& documentCommands, FileDialogs& dialogs,
                                 Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_document(document)
    , m_documentCommands(documentCommands)
    , m_dialogs(dialogs)
    , m_prompts(prompts) {}

bool ProjectCommands::admits(const QString& path) {
    if (m_project.isFull()) {
        m_prompts.message(ProjectModel::fullText());
        return false;
    }
    // A path the project file cannot hold would keep the whole project from being saved later.
    if (const QString problem = RecordPaths::encodingProblem(path); !problem.isEmpty()) {
        m_prompts.message(problem + QLatin1Char('.'));
        return false;
    }
    return true;
}

void ProjectCommands::enterFile(const QString& path) {
    m_project.enterFile(path);
}

void ProjectCommands::filesChanged() {
    m_project.refreshCounts();
}

void ProjectCommands::fileReplaced(const QString& oldPath, const QString& newPath) {
    const int row = m_project.rowOf(oldPath);
    if (row < 0)
        return;
    m_project.replaceFile(row, newPath);
}

void ProjectCommands::addFile() {
    const int textFiles = DialogFilter::open().allTextFilesPosition();
    FilterRestored restore(m_dialogs.open, textFiles);
    m_dialogs.open.filterIndex = textFiles;
    m_documentCommands.open();
}

void ProjectCommands::removeCurrentFile() {
    const int row = m_project.currentRow();
    if (row < 0)
        return;
    // The document is offered for saving under its own name before anything is removed; a
    // Cancel leaves the project as it was.
    m_documentCommands.close();
    m_project.removeFile(row);
    if (m_project.fileCount() == 0)
        Q_EMIT listEmptied();
    m_project.setModified(true);
}

void ProjectCommands::moveCurrentFileUp() {
    const int row = m_project.currentRow();
    if (row >= 1)
        m_project.moveFile(row, row - 1);
}

void ProjectCommands::moveCurrentFileDown() {
    const int row = m_project.currentRow();
    if (row >= 0 && row + 1 < m_project.fileCount())
        m_project.moveFile(row, row + 1);
}

void ProjectCommands::renameCurrentFile() {
    const int row = m_project.currentRow();
    if (row < 0)
        return;
    const QString oldPath = m_project.filePath(row);
    const QString name = ProjectModel::listedName(oldPath);
    // The proposal is the entry's letters and blanks, as the list shows it with its count.
    const QString entry = name + QLatin1Char('\t') + QString::number(m_project.questionCount(row));
    const std::optional<QString> typed =
        m_prompts.input(QStringLiteral("Переименование файла: ") + shownPath(name),
                        QStringLiteral("Введите новое имя"), QuestionFile::lettersAndBlanks(entry));
    if (!typed)
        return;
    const QString refused = QStringLiteral("Файл «%1» не переименован: ").arg(shownPath(name));
    // The new name stays in the file's folder.
    if (typed->trimmed().isEmpty())
        throw UserError(refused + QStringLiteral("имя не введено"));
    if (typed->contains(QLatin1Char('/')) || typed->contains(QLatin1Char('\\')))
        throw UserError(refused + QStringLiteral("в имени не может быть знаков / и \\"));
    // A Word or OpenDocument document keeps its extension, so that its own program still opens
    // it; any other file becomes a question file.
    const QString extension = DocumentFormats::documentFormatOf(oldPath).recognisedByContent
                                  ? FileNames::extensionOf(oldPath)
                                  : QStringLiteral(".VOP");
    const QString folder = QFileInfo(oldPath).path();
    const QString newPath = QDir::toNativeSeparators(QDir(folder).filePath(*typed + extension));
    if (!QFileInfo::exists(oldPath))
        throw UserError(refused + QStringLiteral("его нет на диске"));
    // A name that differs only in case is the same file where names ignore case: that is a
    // rename, not a name taken.
    if (QFileInfo::exists(newPath) && QFileInfo(newPath) != QFileInfo(oldPath)) {
        throw UserError(refused + QStringLiteral("файл «%1» уже есть в этой папке")
                                      .arg(shownPath(FileNames::fileNamePart(newPath))));
    }
    if (!QFileInfo(folder).isWritable())
        throw UserError(refused +
                        QStringLiteral("нет права изменять папку «%1»").arg(shownPath(folder)));
    if (!QFile::rename(oldPath, newPath))
        throw UserError(refused + QStringLiteral("система не разрешила переименование"));
    m_project.replaceFile(row, newPath);
    if (m_document.fileName() == oldPath)
        m_document.setFileName(newPath);
}

void ProjectCommands::pickFile(int row) {
    if (row < 0 || row >= m_project.fileCount())
        return;
    const int before = m_project.currentRow();
    m_project.setCurrentRow(row);
    const QString path = m_project.filePath(row);
    if (path == m_document.fileName())
        return;
    // When the user keeps his document or declines to create the missing file, nothing was
    // picked: the entry he came from is current again.
    try {
        m_documentCommands.maybeSave();
        if (!m_documentCommands.showFile(path))
            m_project.setCurrentRow(before);
    } catch (const SilentAbort&) {
        m_project.setCurrentRow(before);
        throw;
    } catch (const UserError&) {
        // The picked file cannot be shown, and the former one was given up: the editor is
        // emptied rather than left with one file's text under another's name. The entry stays
        // current: it is the one the user means to remove.
        m_document.clear();
        m_document.setFileName(Document::untitledName());
        m_document.setModified(false);
        throw;
    }
}

void ProjectCommands::showOptions() {
    Q_EMIT optionsWanted();
}

void ProjectCommands::showOptionsFromSummary() {
    if (m_project.fileCount() != 0)
        showOptions();
    else
        m_prompts.message(noFilesText());
}

void ProjectCommands::maybeSave() {
    if (!m_project.isModified())
        return;
    offerToSave(m_prompts,
                saveProjectQuestion(m_project.isNamed() ? m_project.fileName()
                                                        : ProjectModel::untitledShownName()),
                [this] { return save(); });
}

bool ProjectCommands::save() {
    if (!m_project.isNamed())
        return saveAs();
    m_project.writeFile(m_project.fileName());
    return true;
}

bool ProjectCommands::saveAs() {
    FileDialogState& dialog = m_dialogs.save;
    FilterRestored restore(dialog,
                           DialogFilter::save().positionOf(DocumentFormats::Kind::QuestionFile));
    dialog.filterIndex = DialogFilter::save().positionOf(DocumentFormats::Kind::Project);
    dialog.fileName = m_project.fileName();
    if (!m_prompts.saveFile(dialog))
        return false;
    // Written first: a project that could not be written does not take the new name.
    m_project.writeFile(FileNames::withExtension(dialog.fileName, QStringLiteral(".kvb")));
    return true;
}

void ProjectCommands::open() {
    maybeSave();
    FileDialogState& dialog = m_dialogs.open;
    FilterRestored restore(dialog, DialogFilter::open().allTextFilesPosition());
    dialog.filterIndex = DialogFilter::open().positionOf(DocumentFormats::Kind::Project);
    dialog.fileName.clear();
    if (!m_prompts.openFile(dialog))
        return;
    const QString chosen = dialog.fileName;
    m_documentCommands.openChosen(chosen);
    if (FileNames::hasExtension(chosen, QLatin1StringView(".kvb")))
        load(chosen);
}

void ProjectCommands::close() {
    maybeSave();
    const bool hadFiles = m_project.fileCount() > 0;
    m_project.reset();
    // Whatever the teacher answered, what is left is a new, empty project: there is nothing in it
    // to ask about again.
    m_project.setModified(false);
    if (!hadFiles)
        return;
    Q_EMIT projectClosed();
    m_documentCommands.close();
}

void ProjectCommands::load(const QString& path) {
    // A file that is no project is refused before anything of the open project changes.
    const ProjectRecord record = ProjectRecord::open(path, m_project.appDir());
    m_project.setModified(false);
    m_project.reset();
    // Whatever was prepared for the project before does not hold for this one.
    Q_EMIT projectClosed();
    m_project.take(record);
    // A damaged companion costs only the options it held; it is told once, here.
    try {
        m_project.readExtras(path);
    } catch (const UserError& error) {
        m_prompts.message(error.text());
    }
    // So does a damaged history of its runs: the runs go on without it.
    try {
        m_project.readHistory(path);
    } catch (const UserError& error) {
        m_prompts.message(error.text());
    }
    if (m_project.fileCount() == 0) {
        m_prompts.message(noFilesText());
        return;
    }
    m_project.setFileName(path);
    const QString first = m_project.filePath(0);
    // The editor never keeps another file's text under the first file's name: a first file that
    // is missing or cannot be read leaves it empty.
    try {
        if (QFileInfo::exists(first))
            m_document.load(first);
        else
            m_document.clear();
    } catch (const UserError&) {
        m_document.clear();
    }
    m_document.setFileName(first);
    m_document.setModified(false);
    m_project.setModified(false);
    if (const QString problems = m_project.readProblems(); !problems.isEmpty())
        m_prompts.message(QStringLiteral("Не удалось прочитать файлы проекта:\n") + problems);
}

} // namespace Quorvandel
