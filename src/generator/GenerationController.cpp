/*
 * Runs the command that writes tickets into the editor's document. The controller keeps the
 * template between runs, while the display, the random source and the run are built afresh for
 * each one.
 */
#include "generator/GenerationController.h"

#include "editor/DocumentController.h"
#include "generator/RandomSource.h"
#include "generator/TicketRun.h"
#include "project/ProjectController.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"

#include <QTextEdit>

namespace Quorvandel {

GenerationController::GenerationController(const Parts& parts)
    : m_parts(parts)
    , m_template(m_templateDocument) {
    DocumentDefaults::apply(m_templateDocument);
}

void GenerationController::RunExecute() {
    m_parts.document.CheckFileSave();
    m_parts.document.SetFileName(m_parts.ticket.caption());
    if (!m_template.isReady())
        m_template.prepare(m_parts.ticket);

    // Declared before the run that is given it, so it is destroyed after that run.
    RunDisplay display(m_parts.widgets, m_parts.prompts);
    RandomSource random(m_seed);
    TicketRun run(m_parts.ticket, &m_template, *m_parts.widgets.editor->document(),
                  TicketRun::fileLoader(m_parts.ticket), random, display);
    run.execute(m_parts.project.selectedIndex());
}

} // namespace Quorvandel
