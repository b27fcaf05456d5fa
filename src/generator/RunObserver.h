#pragma once

#include <QList>
#include <QString>

namespace Quorvandel {

// What a run reports to whoever shows it: the window (progress window, waiting strip, message
// boxes, status bar) or the command line.
struct RunSummary {
    int ticketCounter = 0; // the last ticket for which a question was being placed
    int questionsPerTicket = 0;
    // How many questions earlier runs it was to avoid gave all the same; -1 when it avoided none.
    int repeats = -1;
    // Each ticket's total weight, the first ticket's first; empty unless a question drawn carries
    // a weight.
    QList<int> ticketTotals{};
};

class RunObserver {
public:
    virtual ~RunObserver() = default;

    // The progress display opens before the document is cleared ...
    virtual void progressStarted() {}
    // ... shows the share of tickets begun (ticket t of n: t * 100 / n) ...
    virtual void ticketBegun(int percent) { Q_UNUSED(percent); }
    // ... and closes before the document is formatted, on every path that opened it.
    virtual void progressEnded() {}
    // A simple message box, shown while the run works.
    virtual void message(const QString& text) { Q_UNUSED(text); }
    // The run has ended (also early): the status bar reports the summary.
    virtual void finished(const RunSummary& summary) { Q_UNUSED(summary); }
};

// The texts of the status bar's panels after a run.
namespace RunStatus {
QString ticketsText(const RunSummary& summary); // "Количество билетов " and the counter
QString
questionsText(const RunSummary& summary); // "Количество вопросов " and the questions per ticket
// ", сложность 5–7 (разброс 2)" after the tickets' count; empty for no totals.
QString totalsText(const RunSummary& summary);
} // namespace RunStatus

} // namespace Quorvandel
