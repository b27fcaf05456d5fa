#include "generator/GenerationCommand.h"

#include "editor/Document.h"
#include "editor/DocumentCommands.h"
#include "generator/TicketComposer.h"
#include "project/ProjectModel.h"

namespace Quorvandel {

GenerationCommand::GenerationCommand(ProjectModel& project, Document& document,
                                     DocumentCommands& documentCommands,
                                     TicketTemplate& ticketTemplate)
    : m_project(project)
    , m_document(document)
    , m_documentCommands(documentCommands)
    , m_template(ticketTemplate) {}

void GenerationCommand::run(RunObserver& observer) {
    m_documentCommands.maybeSave();
    // The tickets are a new document: a save asks where, proposing the caption as the name.
    m_document.setFileName(Document::untitledName());
    m_document.setSuggestedName(m_project.record().caption());
    const TicketComposer composer{m_project.record(), m_template, {}, m_seed};
    composer.compose(*m_document.textDocument(), observer, m_project.currentRow());
}

} // namespace Quorvandel
