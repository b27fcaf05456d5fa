#include "generator/GenerationCommand.h"

#include "editor/Document.h"
#include "editor/DocumentCommands.h"
#include "generator/RunRecordReport.h"
#include "generator/TicketComposer.h"
#include "project/ProjectModel.h"

namespace Quorvandel {

GenerationCommand::GenerationCommand(ProjectModel& project, Document& document,
                                     DocumentCommands& documentCommands,
                                     TicketTemplate& ticketTemplate, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_document(document)
    , m_documentCommands(documentCommands)
    , m_template(ticketTemplate) {}

void GenerationCommand::run(RunObserver& observer) {
    m_documentCommands.maybeSave();
    // In one-file mode the questions come from the file open in the editor. The tickets stand
    // for no file, so a run over the tickets of a run draws from the file that one drew from.
    int source = m_project.currentRow();
    if (source >= 0)
        m_sourceFile = m_project.filePath(source);
    else if (!m_sourceFile.isEmpty())
        source = m_project.rowOf(m_sourceFile);
    // The tickets are a new document: a save asks where, proposing the caption as the name.
    m_document.setFileName(Document::untitledName());
    m_document.setSuggestedName(m_project.record().caption());
    RunRecord record;
    record.setProject(m_project.isNamed() ? m_project.fileName() : QString());
    const TicketComposer composer{m_project.record(), m_template, {}, m_seed, &record};
    // The former record no longer tells what the editor holds, whatever the run does.
    keepRecord(std::nullopt);
    if (composer.compose(*m_document.textDocument(), observer, source))
        keepRecord(std::move(record));
}

void GenerationCommand::openLastRecord() {
    if (!m_lastRecord)
        return;
    m_documentCommands.maybeSave();
    RunRecordReport::write(*m_lastRecord, *m_document.textDocument());
    m_document.setFileName(Document::untitledName());
    m_document.setSuggestedName(RunRecordReport::title());
    m_document.setModified(false);
}

void GenerationCommand::keepRecord(std::optional<RunRecord> record) {
    const bool had = m_lastRecord.has_value();
    m_lastRecord = std::move(record);
    if (had || m_lastRecord)
        Q_EMIT lastRecordChanged(m_lastRecord.has_value());
}

} // namespace Quorvandel
