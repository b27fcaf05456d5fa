#include "generator/TicketComposer.h"

#include "generator/RandomSource.h"
#include "options/TicketTemplate.h"
#include "project/ProjectRecord.h"

namespace Quorvandel {

void TicketComposer::compose(QTextDocument& document, RunObserver& observer,
                             int selectedFile) const {
    if (project.usesTemplate() && !ticketTemplate.isReady())
        ticketTemplate.prepare(project);
    RandomSource random(seed);
    TicketRun run(project, &ticketTemplate, document,
                  loader ? loader : TicketRun::fileLoader(project), random, observer);
    run.execute(selectedFile);
}

} // namespace Quorvandel
