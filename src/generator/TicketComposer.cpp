#include "generator/TicketComposer.h"

#include "generator/AvoidedQuestions.h"
#include "generator/BalancedDrawPlanner.h"
#include "generator/RandomSource.h"
#include "generator/RunRecord.h"
#include "options/TicketTemplate.h"
#include "project/ProjectRecord.h"

#include <QScopeGuard>

namespace Quorvandel {

bool TicketComposer::compose(QTextDocument& document, RunObserver& observer, int selectedFile,
                             std::vector<TicketRun::FileFound>* found) const {
    if (project.usesTemplate() && !ticketTemplate.isReady())
        ticketTemplate.prepare(project);
    RandomSource random(seed);
    TicketRun run(project, &ticketTemplate, document,
                  loader ? loader : TicketRun::fileLoader(project), random, observer);
    const RandomDrawPlanner draw;
    const BalancedDrawPlanner balancing(draw);
    if (balance)
        run.usePlanner(balancing);
    run.avoid(avoided);
    if (record) {
        record->started = QDateTime::currentDateTime();
        record->balanced = balance;
        record->avoiding = avoided && !avoided->isEmpty();
        run.keepRecord(record);
    }
    // Also when the run fails on its way, what it read is known.
    const auto keepFound = qScopeGuard([&] {
        if (found)
            *found = run.filesFound();
        if (record)
            record->seed = random.seed();
    });
    run.execute(selectedFile);
    return run.wroteTickets();
}

} // namespace Quorvandel
