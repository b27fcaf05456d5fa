#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

namespace Quorvandel {

class ProjectRecord;

// One run of the project as its history keeps it: enough to tell the teacher which set it was
// (its name, date and seed), to avoid its questions in later runs and to make it again.
struct HistoryRun {
    // A file the run read and what it held then.
    struct Source {
        QString path;
        QByteArray checksum; // SHA-256 of its bytes, hexadecimal; empty when it was not there
        friend bool operator==(const Source&, const Source&) = default;
    };
    // A question as it went into a ticket: its file is an entry of the run's project.
    struct Placement {
        int ticket = 0;   // from 1
        int slot = 0;     // from 1
        int file = 0;     // the project entry, from 0
        int question = 0; // in its file, from 1
        QString text;     // as the record writes it
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    using Question = std::pair<QString, QString>; // a file's name, a text as the record writes it

    QString name; // what the teacher calls it ("Группа 101"); may be empty
    QDateTime date;
    quint64 seed = 0;
    bool balanced = false;
    bool avoided = false; // the teacher ticked it: later runs avoid its questions
    int selectedFile = -1;
    QByteArray project;    // the project's record as the run used it
    QList<Source> files;   // every question file of the project, by entry
    Source ticketTemplate; // no path when the tickets had no template
    QList<Placement> plan;
    QList<Question> avoiding; // the questions of earlier runs this one was to avoid

    int tickets() const;
    // The project's options as the run used them, its files and template where they were then.
    ProjectRecord projectRecord() const;
    // The names of the run's files that are no longer what they were, in the teacher's words:
    // "«Физика.vop» изменён", "«Физика.vop» не найден"; empty when all are as they were.
    QStringList changedFiles() const;
    friend bool operator==(const HistoryRun&, const HistoryRun&) = default;
};

// The runs of a project, oldest first, kept beside the project file in "Имя.kvb.history.json".
// The project file itself is never touched; a project saved under another name takes its history
// along. A history that cannot be read is told once and put aside the first time a run is added,
// so nothing of it is lost.
class RunHistory {
public:
    static QString historyPath(const QString& projectPath);
    // SHA-256 of the file's bytes, hexadecimal; empty when it cannot be read.
    static QByteArray checksumOf(const QString& path);
    // What a file of the history is called when it cannot be read.
    static QString damagedText(const QString& path);

    const QList<HistoryRun>& runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.isEmpty(); }
    void append(const HistoryRun& run) { m_runs.append(run); }
    void setName(int run, const QString& name);
    void setAvoided(int run, bool avoided);
    void clear();

    // The history beside the project file at this path; empty when it has none. A history that
    // cannot be read raises UserError (damagedText) and leaves the history empty.
    void read(const QString& projectPath);
    // Writes the history beside the project file at this path through a temporary file. A damaged
    // history found there by read() is first renamed "….damaged"; an empty history writes nothing
    // and removes a sound one left from another project of that name.
    void write(const QString& projectPath);

    QByteArray toJson() const;
    // Raises UserError (damagedText of `path`) when the bytes hold no history.
    static QList<HistoryRun> fromJson(const QByteArray& bytes, const QString& path);

    friend bool operator==(const RunHistory& a, const RunHistory& b) {
        return a.m_runs == b.m_runs;
    }

private:
    QList<HistoryRun> m_runs;
    QString m_damagedAt; // the history file read() found damaged, until it is put aside
};

} // namespace Quorvandel
