#pragma once

#include "generator/TicketRun.h"

#include <optional>

class QTextDocument;

namespace Quorvandel {

class AvoidedQuestions;
class ProjectRecord;
class RunObserver;
class RunRecord;
class TicketTemplate;

// How tickets are composed, for the window and the command line alike: the template is prepared
// when the project uses one and it is not prepared yet, then the run draws the questions and
// writes the tickets into the document.
struct TicketComposer {
    const ProjectRecord& project;
    TicketTemplate& ticketTemplate;
    TicketRun::QuestionLoader loader; // how question files are read; by default the program's
    std::optional<quint64> seed;      // makes the draws repeatable; by default from the clock
    RunRecord* record = nullptr;      // notes what the run placed, when given
    bool balance = false;             // tickets of equal weight (BalancedDrawPlanner)
    // Questions of earlier runs, given only once every other question of their pool was given.
    const AvoidedQuestions* avoided = nullptr;

    // `selectedFile` is the entry the one-file mode draws from (-1 for none). True when tickets
    // were written: the run was not refused. The record, when given, keeps the seed the run used,
    // whether it was given or taken from the clock. `found`, when given, receives what the run
    // found in the project's files.
    bool compose(QTextDocument& document, RunObserver& observer, int selectedFile,
                 std::vector<TicketRun::FileFound>* found = nullptr) const;
};

} // namespace Quorvandel
