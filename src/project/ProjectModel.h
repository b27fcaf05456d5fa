#pragma once

#include "project/ProjectExtras.h"
#include "project/ProjectRecord.h"
#include "project/RunHistory.h"
#include "text/QuestionFile.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <functional>

namespace Quorvandel {

// The open project: its record (the options of the ticket set and the list of question files),
// its file name, whether it changed since it was loaded or saved, the question count of every
// listed file, the entry the user works on and the entry of the file the editor holds. The list of
// files is the record's own: row i is always the record's file i, so what is shown, saved and
// drawn from is one list.
class ProjectModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        PathRole = Qt::UserRole + 1, // the file's full path
        NameRole,                    // the name it is listed under
        CountRole,                   // its question count
        ProblemRole,                 // why it could not be read; empty when it could
        OpenRole,                    // whether the editor holds the file
    };

    // appDir (ending with a separator) gives the defaults their template path.
    explicit ProjectModel(QString appDir, QObject* parent = nullptr);

    // The name of a project that has no file yet, as the settings and the record keep it ...
    static QString untitledName() { return QStringLiteral("UntitledProject"); }
    // ... and as the teacher sees it.
    static QString untitledShownName() { return QStringLiteral("Новый проект"); }
    // What the user is told when a sixteenth file would join the project.
    static QString fullText() {
        return QStringLiteral("В проект можно включить не более 15 файлов");
    }
    // The name a file is listed under: its file name without the last four characters (the
    // extension with its dot, taken to be three letters long).
    static QString listedName(const QString& path);
    // What an entry whose file could not be read shows after its count.
    static QString unreadableMark() { return QStringLiteral(" (не читается)"); }

    // What the project knows of a question file without holding it open: its question count, and
    // why it could not be read (it then counts none, like a missing file).
    struct FileFacts {
        int count = 0;
        QString problem;
    };
    static FileFacts factsOf(const QString& path);
    // The same with the questions' weights, for reports.
    struct FileCensus {
        QuestionFile::Census census;
        QString problem;
    };
    static FileCensus censusOf(const QString& path);

    const ProjectRecord& record() const { return m_record; }
    // The program's folder, which the defaults take their template from.
    const QString& appDir() const { return m_appDir; }
    // Changes the options of the ticket set (not the list of files) and marks the project modified.
    void editOptions(const std::function<void(ProjectRecord&)>& change);
    // The options the record has no room for, kept beside the project file.
    const ProjectExtras& extras() const { return m_extras; }
    void editExtras(const std::function<void(ProjectExtras&)>& change);

    // The runs of the project, kept beside its file. They are no option of the project: a change
    // is written at once when the project has a file (else with its first save) and does not
    // mark it modified. Writing raises the file's error, with the history in memory changed.
    const RunHistory& history() const { return m_history; }
    void editHistory(const std::function<void(RunHistory&)>& change);
    // Reads the history kept beside the project file at this path; a damaged one raises
    // UserError and leaves the history empty.
    void readHistory(const QString& path);

    const QString& fileName() const { return m_fileName; }
    bool isNamed() const { return m_fileName != untitledName(); }
    void setFileName(const QString& name);

    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    int fileCount() const { return m_record.fileCount(); }
    bool isFull() const { return fileCount() >= ProjectRecord::kMaxFiles; }
    QString filePath(int row) const { return m_record.file(row); }
    int questionCount(int row) const;
    // Why the entry's file could not be read (it then counts no questions); empty when it could.
    QString readProblem(int row) const;
    // "«path»: reason" for every listed file that could not be read, one a line.
    QString readProblems() const;
    int totalQuestions() const;
    // The row that lists this file (paths compared as the file system does), or -1.
    int rowOf(const QString& path) const;

    // The entry the user works on: the one he picked last, or the file he opened or added last.
    // It stays through a run, a save and the closing of the editor's document, follows its file
    // when entries move, and is -1 only while the project has no files. The one-file mode of a
    // run, the rename and the options dialog's optimum work on it.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // The file the editor holds; empty while it holds a document that stands for no file (the
    // tickets of a run, a new document). Its entry is marked apart from the current one.
    const QString& openFile() const { return m_openFile; }
    void setOpenFile(const QString& path);
    // The entry that lists the open file, -1 for none: the current entry when it does (a file
    // listed twice is open under the entry the user picked), else the first that does.
    int openRow() const;

    // A file opened in the editor joins the list as its new last entry, which becomes current.
    // A file already listed only becomes current. Returns false when the list is full.
    bool enterFile(const QString& path);
    // Removes the entry; the files after it move up one place. When it was the current entry, the
    // one above it becomes current (the new first one when it was the first).
    void removeFile(int row);
    // Exchanges the entry with its neighbour above or below; the current row moves with it. The
    // order is the project's: a move is a change.
    void moveFile(int row, int to);
    // The entry's file was renamed on disk.
    void replaceFile(int row, const QString& newPath);
    // Takes every file's question count again.
    void refreshCounts();
    // What a run found in the entry's file when it read it just now.
    void setFacts(int row, const FileFacts& facts);

    // The default project, untitled and with no files.
    void reset();
    // Makes the record the project's, with its files; the first entry is current. The name is not
    // changed here.
    void take(const ProjectRecord& record);
    // Reads the options kept beside the project file at this path (defaults when it has none);
    // a damaged companion raises UserError and leaves the defaults.
    void readExtras(const QString& path);
    // Writes the project and the options beside it; it then bears that name and counts as
    // unchanged.
    void writeFile(const QString& path);

    // QAbstractListModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void fileNameChanged(const QString& name);
    void modifiedChanged(bool modified);
    void currentRowChanged(int row);
    // The options of the ticket set were changed or replaced.
    void optionsChanged();
    // The number of files or of their questions changed.
    void totalsChanged();
    void historyChanged();

private:
    void takeListFromRecord();
    // Redraws the entries whose open mark may have changed.
    void markOpenRows(int before);

    QString m_appDir;
    ProjectRecord m_record;
    ProjectExtras m_extras;
    RunHistory m_history;
    QList<FileFacts> m_files;
    QString m_fileName = untitledName();
    QString m_openFile;
    bool m_modified = false;
    int m_currentRow = -1;
};

} // namespace Quorvandel
