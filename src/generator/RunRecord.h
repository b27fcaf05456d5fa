#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvandel {

// What a generation run did, question by question: which question of which file each ticket's
// slot got, and so, for every question, the tickets that got it and the questions no ticket got.
// The run fills it as it places questions; a run that stops with a message leaves none.
class RunRecord {
public:
    // A question as it went into a ticket.
    struct Placement {
        int ticket = 0;   // from 1
        int slot = 0;     // from 1
        int file = 0;     // the project entry, from 0
        int question = 0; // in its file, from 1, counting questions as the run does
        QString text;     // as placed, without the file's own numbering
        int weight = 1;   // its difficulty or points, from its weight mark
        // An earlier run the teacher chose to avoid gave it too.
        bool repeated = false;
    };
    // A question of a file and the tickets that got it.
    struct QuestionUse {
        int file = 0;
        int question = 0;
        QString text;
        QList<int> tickets; // ascending, a ticket once however many of its slots got it
    };
    // A file of the project: how many of its questions some ticket got, and what is to be said
    // of it (why the run drew nothing from it, or could not read it).
    struct Coverage {
        int file = 0;
        int drawn = 0;
        int questions = 0;
        QString note;
    };

    // The run's circumstances, for the record's head.
    QDateTime started;
    std::optional<quint64> seed;
    QString projectName; // the project file's name without its extension
    QString projectPath;
    // Names the project by its file; an empty path is a project that was never saved.
    void setProject(const QString& path);

    // Starts the record of a run over the project's files, by entry: no question placed yet.
    void setFiles(const QStringList& paths);
    const QStringList& files() const { return m_files; }
    // The questions of a file the run read (by number, from 1); a file it could not read holds
    // none.
    void setQuestions(int file, const QStringList& texts);
    // What is to be said of a file: why the run drew nothing from it, or could not read it.
    void setNote(int file, const QString& note);

    void place(const Placement& placement);
    const QList<Placement>& placements() const { return m_placements; }

    // Every question some ticket got, by file and number.
    QList<QuestionUse> uses() const;
    // The questions of the files read that no ticket got, by file and number.
    QList<QuestionUse> neverDrawn() const;
    // Every file of the project, by entry.
    QList<Coverage> coverage() const;
    // Every question of every file went into some ticket, and every file could be read.
    bool allDrawn() const;
    // The total weight of each ticket, the first ticket's first.
    QList<int> ticketTotals() const;
    int ticketCount() const; // the highest ticket placed
    // Some question placed carries a weight other than 1, or the run was asked to balance: the
    // record then tells the tickets' totals.
    bool weighed() const;
    bool balanced = false; // the run was asked for tickets of equal weight
    // The run was asked to avoid the questions of earlier runs: the record then tells how many of
    // its questions those runs gave all the same.
    bool avoiding = false;
    int repeats() const;

    // The file's name without its folder, as the record shows it.
    QString fileName(int file) const;

private:
    QList<QuestionUse> questionsWhere(bool drawn) const;

    QStringList m_files;
    QList<std::optional<QStringList>> m_questions; // by entry; none for files not read
    QStringList m_notes;                           // by entry
    QList<Placement> m_placements;
};

} // namespace Quorvandel
