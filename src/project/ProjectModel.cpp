#include "project/ProjectModel.h"

#include "platform/FileNames.h"
#include "platform/UserError.h"
#include "text/DocumentFormats.h"
#include "text/QuestionFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>

#include <algorithm>

namespace Quorvandel {

namespace {

// Whether two names of files are the same file, as the file system compares names.
bool samePath(const QString& a, const QString& b) {
    const auto normal = [](const QString& path) {
        return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    };
    return normal(a).compare(normal(b), FileNames::kNameCase) == 0;
}

} // namespace

ProjectModel::ProjectModel(QString appDir, QObject* parent)
    : QAbstractListModel(parent)
    , m_appDir(std::move(appDir)) {
    m_record.createDefaults(m_appDir);
}

QString ProjectModel::listedName(const QString& path) {
    const QString name = FileNames::fileNamePart(path);
    // The list drops the extension of a known format with its dot, and three letters of any
    // other.
    const DocumentFormats::Format* format = DocumentFormats::named(name);
    const qsizetype extension = format ? format->extension.size() : 4;
    return name.left(std::max<qsizetype>(0, name.size() - extension));
}

void ProjectModel::editOptions(const std::function<void(ProjectRecord&)>& change) {
    change(m_record);
    setModified(true);
    Q_EMIT optionsChanged();
}

void ProjectModel::editExtras(const std::function<void(ProjectExtras&)>& change) {
    const ProjectExtras before = m_extras;
    change(m_extras);
    if (m_extras == before)
        return;
    setModified(true);
    Q_EMIT optionsChanged();
}

void ProjectModel::editHistory(const std::function<void(RunHistory&)>& change) {
    const RunHistory before = m_history;
    change(m_history);
    if (m_history == before)
        return;
    Q_EMIT historyChanged();
    if (isNamed())
        m_history.write(m_fileName);
}

void ProjectModel::readHistory(const QString& path) {
    struct HistoryFollows {
        ProjectModel& model;
        ~HistoryFollows() { Q_EMIT model.historyChanged(); }
    } follow{*this};
    m_history.read(path);
}

void ProjectModel::setFileName(const QString& name) {
    if (name == m_fileName)
        return;
    m_fileName = name;
    Q_EMIT fileNameChanged(m_fileName);
}

void ProjectModel::setModified(bool modified) {
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(m_modified);
}

ProjectModel::FileFacts ProjectModel::factsOf(const QString& path) {
    const FileCensus found = censusOf(path);
    return {found.census.count, found.problem};
}

ProjectModel::FileCensus ProjectModel::censusOf(const QString& path) {
    // A file that cannot be read counts no questions, like a missing one: it must not keep the
    // project from opening or an entry from being removed.
    try {
        return {QuestionFile::censusOfFile(path), {}};
    } catch (const UserError& error) {
        return {{}, error.text()};
    }
}

int ProjectModel::questionCount(int row) const {
    return row >= 0 && row < m_files.size() ? m_files.at(row).count : 0;
}

QString ProjectModel::readProblem(int row) const {
    return row >= 0 && row < m_files.size() ? m_files.at(row).problem : QString();
}

QString ProjectModel::readProblems() const {
    QStringList lines;
    for (int row = 0; row < m_files.size(); ++row) {
        if (!m_files.at(row).problem.isEmpty())
            lines << QStringLiteral("«%1»: %2")
                         .arg(shownPath(filePath(row)), m_files.at(row).problem);
    }
    return lines.join(QLatin1Char('\n'));
}

int ProjectModel::totalQuestions() const {
    int total = 0;
    for (const FileFacts& file : m_files)
        total += file.count;
    return total;
}

int ProjectModel::rowOf(const QString& path) const {
    for (int row = 0; row < fileCount(); ++row) {
        if (samePath(m_record.file(row), path))
            return row;
    }
    return -1;
}

void ProjectModel::setCurrentRow(int row) {
    if (row < -1 || row >= fileCount())
        row = -1;
    if (row == m_currentRow)
        return;
    const int open = openRow();
    m_currentRow = row;
    Q_EMIT currentRowChanged(m_currentRow);
    markOpenRows(open);
}

void ProjectModel::setOpenFile(const QString& path) {
    if (path == m_openFile)
        return;
    const int open = openRow();
    m_openFile = path;
    markOpenRows(open);
}

int ProjectModel::openRow() const {
    if (m_openFile.isEmpty())
        return -1;
    if (m_currentRow >= 0 && m_currentRow < fileCount() &&
        samePath(m_record.file(m_currentRow), m_openFile))
        return m_currentRow;
    return rowOf(m_openFile);
}

void ProjectModel::markOpenRows(int before) {
    const int after = openRow();
    if (after == before)
        return;
    for (const int row : {before, after}) {
        if (row >= 0 && row < fileCount())
            Q_EMIT dataChanged(index(row), index(row), {Qt::FontRole, Qt::ToolTipRole, OpenRole});
    }
}

bool ProjectModel::enterFile(const QString& path) {
    if (const int listed = rowOf(path); listed >= 0) {
        setCurrentRow(listed);
        return true;
    }
    if (isFull())
        return false;
    const int row = fileCount();
    beginInsertRows(QModelIndex(), row, row);
    m_record.setFile(row, path);
    m_record.setFileCount(row + 1);
    m_files.append(factsOf(path));
    endInsertRows();
    setCurrentRow(row);
    setModified(true);
    Q_EMIT totalsChanged();
    return true;
}

void ProjectModel::removeFile(int row) {
    if (row < 0 || row >= fileCount())
        return;
    const int current = m_currentRow;
    m_currentRow = -1; // the view must not select the row on its way out
    beginRemoveRows(QModelIndex(), row, row);
    m_record.removeFile(row);
    m_files.removeAt(row);
    endRemoveRows();
    // The removed entry's neighbour above takes its place as the current one.
    const int next = current > row || (current == row && row > 0) ? current - 1 : current;
    m_currentRow = std::min(next, fileCount() - 1);
    Q_EMIT currentRowChanged(m_currentRow);
    setModified(true);
    Q_EMIT totalsChanged();
}

void ProjectModel::moveFile(int row, int to) {
    if (row < 0 || to < 0 || row >= fileCount() || to >= fileCount() || std::abs(row - to) != 1)
        return;
    const int upper = std::min(row, to);
    // Moving the upper entry one place down is the same exchange.
    beginMoveRows(QModelIndex(), upper, upper, QModelIndex(), upper + 2);
    m_record.swapFiles(upper, upper + 1);
    m_files.swapItemsAt(upper, upper + 1);
    endMoveRows();
    if (m_currentRow == row)
        setCurrentRow(to);
    else if (m_currentRow == to)
        setCurrentRow(row);
    setModified(true);
}

void ProjectModel::replaceFile(int row, const QString& newPath) {
    if (row < 0 || row >= fileCount())
        return;
    m_record.setFile(row, newPath);
    m_files[row] = factsOf(newPath);
    Q_EMIT dataChanged(index(row), index(row));
    setModified(true);
    Q_EMIT totalsChanged();
}

void ProjectModel::setFacts(int row, const FileFacts& facts) {
    if (row < 0 || row >= fileCount())
        return;
    const FileFacts& known = m_files.at(row);
    if (known.count == facts.count && known.problem == facts.problem)
        return;
    m_files[row] = facts;
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT totalsChanged();
}

void ProjectModel::refreshCounts() {
    for (int row = 0; row < m_files.size(); ++row)
        m_files[row] = factsOf(m_record.file(row));
    if (!m_files.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_files.size()) - 1));
    Q_EMIT totalsChanged();
}

void ProjectModel::takeListFromRecord() {
    QList<FileFacts> files;
    for (int row = 0; row < m_record.fileCount(); ++row)
        files.append(factsOf(m_record.file(row)));
    m_files = files;
}

void ProjectModel::reset() {
    beginResetModel();
    m_record.createDefaults(m_appDir);
    m_extras.reset();
    m_history.clear();
    m_files.clear();
    m_currentRow = -1;
    endResetModel();
    Q_EMIT currentRowChanged(-1);
    setFileName(untitledName());
    Q_EMIT optionsChanged();
    Q_EMIT totalsChanged();
    Q_EMIT historyChanged();
}

void ProjectModel::take(const ProjectRecord& record) {
    beginResetModel();
    m_record = record;
    takeListFromRecord();
    m_currentRow = fileCount() > 0 ? 0 : -1;
    endResetModel();
    Q_EMIT currentRowChanged(m_currentRow);
    Q_EMIT optionsChanged();
    Q_EMIT totalsChanged();
}

void ProjectModel::readExtras(const QString& path) {
    // Whatever is read, the views hear the options once.
    struct OptionsFollow {
        ProjectModel& model;
        ~OptionsFollow() { Q_EMIT model.optionsChanged(); }
    } follow{*this};
    m_extras.reset();
    m_extras.read(path);
}

void ProjectModel::writeFile(const QString& path) {
    m_record.writeFile(path);
    m_extras.write(path);
    // Saved under another name, the project takes its runs along.
    m_history.write(path);
    setFileName(path);
    setModified(false);
}

int ProjectModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fileCount();
}

QVariant ProjectModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= fileCount())
        return {};
    const int row = index.row();
    const QString path = m_record.file(row);
    switch (role) {
    case Qt::DisplayRole:
        return shownPath(listedName(path)) + QLatin1Char('\t') +
               QString::number(questionCount(row)) +
               (readProblem(row).isEmpty() ? QString() : unreadableMark());
    case Qt::ToolTipRole: {
        QString tip = shownPath(path);
        if (row == openRow())
            tip += QStringLiteral("\nОткрыт в редакторе");
        if (!readProblem(row).isEmpty())
            tip += QLatin1Char('\n') + readProblem(row);
        return tip;
    }
    case Qt::FontRole:
        if (row == openRow()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case OpenRole:
        return row == openRow();
    case PathRole:
        return path;
    case ProblemRole:
        return readProblem(row);
    case NameRole:
        return listedName(path);
    case CountRole:
        return questionCount(row);
    default:
        return {};
    }
}

} // namespace Quorvandel
