#pragma once

#include "generator/DrawPlan.h"
#include "generator/RandomSource.h"
#include "generator/RunObserver.h"
#include "generator/RunSources.h"
#include "project/ProjectRecord.h"

#include <QSizeF>
#include <QString>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace Quorvandel {

class AvoidedQuestions;
class DrawPlanner;
class TicketLayout;
class RunRecord;
class TicketTemplate;

// The generation run of the "Зорвик билетов" command: has a planner decide which question of the
// project's question files every ticket gets, then writes the numbered tickets of that plan into
// the document.
// Everything that can keep a run from writing whole tickets is checked before the document is
// touched: the counts and the mode, the question files (RunSources) and the size of the result
// (RunSize); a run that is refused tells why and leaves the document as it was. The steps before
// it (the unsaved-document guard, naming the document, preparing the template) belong to the
// command that calls it.
class TicketRun {
public:
    using QuestionLoader = Quorvandel::QuestionLoader;

    // Failure messages, exactly as the user sees them (trailing blanks included).
    static QString noFilesText(); // "В проекте нет файлов"
    static QString tooFewFilesText(); // "Количество вопросов > Количество файлов "
    static QString noFileSelectedText(); // "Не выбран файл вопросов "
    static QString tooLargeText();       // a damaged project asking for more than a run holds
    // A damaged project asking for no tickets at all.
    static QString noTicketsText(); // "Количество билетов в проекте меньше допустимого"
    // A damaged project whose draw mode is neither one nor several files.
    static QString damagedModeText();
    // The waiting strip's text while a run works.
    static QString waitingText();

    // The most tickets, and questions per ticket, a run writes. The dialog keeps far below; only a
    // damaged project asks for more, and it is refused rather than left to run for hours.
    static constexpr int kMaxTickets = ProjectRecord::kMaxTickets;

    // `ticketTemplate` gives heads and feet when the project uses its template (may be null). A
    // template whose file is missing or that holds nothing is told once, through the observer's
    // message, and the tickets are written as for a project without one.
    TicketRun(const ProjectRecord& rec, const TicketTemplate* ticketTemplate,
              QTextDocument& document, QuestionLoader loader, RandomSource& random,
              RunObserver& observer);
    ~TicketRun();
    TicketRun(const TicketRun&) = delete;
    TicketRun& operator=(const TicketRun&) = delete;

    // The loader the program uses: the question-file format rule, then the project's font.
    static QuestionLoader fileLoader(const ProjectRecord& rec);

    // Runs from setting the counter to 0 up to reporting the summary. `selectedFile` is the
    // project's current entry (-1 for none); the one-file mode draws from it. A run refused by a
    // check tells the observer why, and nothing else happens.
    void execute(int selectedFile);

    int ticketCounter() const { return m_counter; }

    // Draws with `planner` in place of the program's random draw (kept by the caller).
    void usePlanner(const DrawPlanner& planner) { m_planner = &planner; }
    // The draw of the last run that wrote tickets; empty when it was refused.
    const DrawPlan& plan() const { return m_plan; }

    // Questions of earlier runs (kept by the caller; null for none) come only once every other
    // question of their pool was given.
    void avoid(const AvoidedQuestions* avoided) { m_avoided = avoided; }
    // How many questions of the last run `avoid` named all the same.
    int repeats() const { return m_repeats; }

    // Every question placed, the questions of every file read, are noted in `record` (kept by the
    // caller; null for none).
    void keepRecord(RunRecord* record) { m_record = record; }
    // The run wrote tickets: it was not refused.
    bool wroteTickets() const { return m_generated; }

    // What the run found in each project file it read: its question count, or why it could not
    // be read (an entry not read at all is missing from the list).
    struct FileFound {
        int file = 0;
        bool found = false;
        int questions = 0;
        QString problem;
    };
    const std::vector<FileFound>& filesFound() const { return m_filesFound; }

private:
    // The checks of the counts and the mode, before any file is read; empty when they pass.
    QString refusalOfCounts(int selectedFile) const;
    void generate(int selectedFile);
    void noteFiles();
    DrawRules rules(int selectedFile) const;
    bool avoids() const;
    void writeTickets();
    void writeQuestion(int ticket, int slot);
    void close();

    const ProjectRecord& m_rec;
    const TicketTemplate* m_template;
    QTextDocument& m_document;
    QuestionLoader m_loader;
    RandomSource& m_random;
    RunObserver& m_observer;

    int m_tickets = 0;
    int m_slots = 0;
    int m_counter = 0;
    QTextCursor m_edit;
    QSizeF m_pageSize;
    const DrawPlanner* m_planner;
    DrawPlan m_plan;
    std::unique_ptr<TicketLayout> m_layout;
    std::unique_ptr<RunSources> m_sources;
    std::vector<FileFound> m_filesFound;
    RunRecord* m_record = nullptr;
    const AvoidedQuestions* m_avoided = nullptr;
    int m_repeats = 0;
    QList<int> m_totals; // each ticket's total weight, when a question drawn carries one
    bool m_generated = false;
};

} // namespace Quorvandel
