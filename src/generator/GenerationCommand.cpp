/*
 * Runs the ticket commands against the editor's document. New runs and repeated ones share one
 * path: unsaved changes are offered for saving, the composer writes through an observer that
 * renames the document once writing begins, and the record is kept if tickets were written. That
 * kept record feeds the history entry of a new run and both reports.
 */
#include "generator/GenerationCommand.h"

#include "editor/Document.h"
#include "editor/DocumentCommands.h"
#include "generator/ExamSheet.h"
#include "generator/HistoryRuns.h"
#include "generator/RunRecordReport.h"
#include "generator/TicketComposer.h"
#include "platform/UserError.h"
#include "project/ProjectModel.h"

#include <QScopeGuard>

#include <functional>

namespace Quorvandel {

GenerationCommand::GenerationCommand(ProjectModel& project, Document& document,
                                     DocumentCommands& documentCommands,
                                     TicketTemplate& ticketTemplate, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_document(document)
    , m_documentCommands(documentCommands)
    , m_template(ticketTemplate) {}

namespace {

// Passes everything on to the display, and runs `begun` when the run begins to write: from then
// on the document is the tickets.
class WritingObserver : public RunObserver {
public:
    WritingObserver(RunObserver& shown, std::function<void()> begun)
        : m_shown(shown)
        , m_begun(std::move(begun)) {}

    void progressStarted() override {
        // The document is renamed and the old record dropped before the display hears of the
        // start, so whatever reacts to it sees the new state.
        m_begun();
        m_shown.progressStarted();
    }
    void ticketBegun(int percent) override { m_shown.ticketBegun(percent); }
    void progressEnded() override { m_shown.progressEnded(); }
    void message(const QString& text) override { m_shown.message(text); }
    void finished(const RunSummary& summary) override { m_shown.finished(summary); }

private:
    RunObserver& m_shown;
    std::function<void()> m_begun;
};

} // namespace

void GenerationCommand::run(RunObserver& observer) {
    // Comes first, since composing replaces what the editor holds.
    m_documentCommands.maybeSave();
    const AvoidedQuestions avoided = HistoryRuns::tickedRuns(m_project.history());
    // In one-file mode the questions come from the entry the teacher works on.
    const int selected = m_project.currentRow();
    // Filled apart from the kept record, which is cleared when writing begins; sharing one object
    // would wipe the record during its own run.
    RunRecord record;
    const bool wrote =
        composeTickets(observer, record,
                       [&](QTextDocument& document, RunObserver& writing, RunRecord& kept,
                           std::vector<TicketRun::FileFound>& found) {
                           const TicketComposer composer{m_project.record(),
                                                         m_template,
                                                         {},
                                                         m_seed,
                                                         &kept,
                                                         m_project.extras().balancesTickets(),
                                                         &avoided};
                           return composer.compose(document, writing, selected, &found);
                       });
    if (!wrote)
        return;
    // A true result means the record was moved into m_lastRecord, so it is present here, while the
    // local one must no longer be read. The same selected row and avoided questions go in as the
    // run used.
    const HistoryRun entry =
        HistoryRuns::entryOf(*m_lastRecord, m_project.record(), selected, &avoided);
    // The tickets are written whatever becomes of the history.
    try {
        m_project.editHistory([&entry](RunHistory& history) { history.append(entry); });
    } catch (const UserError& error) {
        // A failed history entry is only reported; the tickets and their record stay.
        observer.message(
            QStringLiteral("Запуск не записан в журнал запусков «%1»: %2")
                .arg(shownPath(RunHistory::historyPath(m_project.fileName())), error.text()));
    }
}

void GenerationCommand::repeat(int index, RunObserver& observer) {
    const QList<HistoryRun>& runs = m_project.history().runs();
    if (index < 0 || index >= runs.size())
        return;
    // A copy, so the run does not depend on the history's list while the save is offered and the
    // tickets are composed.
    const HistoryRun run = runs.at(index);
    // Asked before the save is offered, so a run that cannot be repeated does not bother the user
    // with that question.
    if (const QString refusal = HistoryRuns::cannotRepeatText(run, index); !refusal.isEmpty()) {
        observer.message(refusal);
        return;
    }
    m_documentCommands.maybeSave();
    RunRecord record;
    composeTickets(observer, record,
                   [&run](QTextDocument& document, RunObserver& writing, RunRecord& kept,
                          std::vector<TicketRun::FileFound>&) {
                       return HistoryRuns::repeat(run, document, writing, &kept);
                   });
}

bool GenerationCommand::composeTickets(RunObserver& observer, RunRecord& record,
                                       const Compose& compose) {
    // An unnamed project is recorded with an empty name.
    record.setProject(m_project.isNamed() ? m_project.fileName() : QString());
    // The tickets are a new document: a save asks where, proposing the caption as the name. A run
    // that is refused leaves the document, and its name, as they were.
    WritingObserver writing(observer, [this] {
        // Runs only from progressStarted, so a composer that refuses earlier never gets here.
        m_document.setFileName(Document::untitledName());
        m_document.setSuggestedName(m_project.record().caption());
        // The former record no longer tells what the editor holds, whatever the run does.
        keepRecord(std::nullopt);
    });
    std::vector<TicketRun::FileFound> found;
    // The list shows what the run found in the files, also when it refused to start.
    bool wrote = false;
    {
        // The guard reports on each way out of the inner block: success, refusal or an exception.
        // It is declared after the list it reads, and the block ends before the record is kept, so
        // the project list is updated first. A file that was not found shows 0 questions along
        // with its problem.
        const auto showFound = qScopeGuard([&] {
            for (const TicketRun::FileFound& file : found)
                m_project.setFacts(file.file, {file.found ? file.questions : 0, file.problem});
        });
        wrote = compose(*m_document.textDocument(), writing, record, found);
    }
    // When writing began but failed, the record stays empty as the observer left it; when it never
    // began, the former one remains.
    if (wrote)
        keepRecord(std::move(record));
    return wrote;
}

void GenerationCommand::openLastRecord() {
    openReport(RunRecordReport::write, RunRecordReport::title());
}

void GenerationCommand::openExamSheet() {
    openReport(ExamSheet::write, ExamSheet::title());
}

void GenerationCommand::openReport(void (*write)(const RunRecord&, QTextDocument&),
                                   const QString& name) {
    // Both reports read the record through this one check, which must come before it is
    // dereferenced.
    if (!m_lastRecord)
        return;
    m_documentCommands.maybeSave();
    // The save was offered under the old name and content; only then is the text replaced and the
    // document made untitled.
    write(*m_lastRecord, *m_document.textDocument());
    m_document.setFileName(Document::untitledName());
    m_document.setSuggestedName(name);
    // Last, so that neither the new text nor the new names leave the report marked as changed.
    m_document.setModified(false);
}

void GenerationCommand::keepRecord(std::optional<RunRecord> record) {
    const bool had = m_lastRecord.has_value();
    m_lastRecord = std::move(record);
    // Going from no record to none is silent. Replacing one record by another does signal, with
    // true again, so listeners must accept repeated values.
    if (had || m_lastRecord)
        Q_EMIT lastRecordChanged(m_lastRecord.has_value());
}

} // namespace Quorvandel
