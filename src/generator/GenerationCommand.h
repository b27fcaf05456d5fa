#pragma once

#include "generator/RunRecord.h"
#include "generator/TicketRun.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

class QTextDocument;

namespace Quorvandel {

class Document;
class DocumentCommands;
class ProjectModel;
class RunObserver;
class TicketTemplate;

// The "Зорвик билетов" command: the tickets of the open project, composed into the editor's
// document after its unsaved changes were offered for saving. The list then shows what the run
// found in the project's files. It keeps the record of the last run that wrote tickets, which the
// "Ведомость билетов" command opens as a document.
class GenerationCommand : public QObject {
    Q_OBJECT

public:
    GenerationCommand(ProjectModel& project, Document& document, DocumentCommands& documentCommands,
                      TicketTemplate& ticketTemplate, QObject* parent = nullptr);

    // Runs repeat with a fixed seed (tests); by default each run is seeded from the clock.
    void setSeed(std::optional<quint64> seed) { m_seed = seed; }

    // Questions of the runs ticked in the project's history come only once every other question
    // of their pool was given; the run then joins the history.
    void run(RunObserver& observer);
    // Makes the history's run `index` (from 0) again, as it was made; when a file it read has
    // changed since, says which and leaves the editor as it was. The run does not join the
    // history again.
    void repeat(int index, RunObserver& observer);

    // The record of the last run that wrote tickets; none before the first, or after a run that
    // began to write and failed. A run that is refused leaves the editor, and the record, as they
    // were.
    const std::optional<RunRecord>& lastRecord() const { return m_lastRecord; }
    // Opens the last record in the editor as an untitled document, after the editor's unsaved
    // changes were offered for saving; nothing when there is none.
    void openLastRecord();
    // The "Ведомость экзамена" command: the sheet for the exam of the last run's tickets.
    void openExamSheet();

Q_SIGNALS:
    void lastRecordChanged(bool available);

private:
    // Offers the document for saving, then composes the tickets by `compose` (which writes into
    // the document through the observer it is given); keeps the record when tickets were written.
    using Compose = std::function<bool(QTextDocument&, RunObserver&, RunRecord&,
                                       std::vector<TicketRun::FileFound>&)>;
    bool composeTickets(RunObserver& observer, RunRecord& record, const Compose& compose);
    void keepRecord(std::optional<RunRecord> record);
    // Opens a report of the last run in the editor as a new document proposing this name.
    void openReport(void (*write)(const RunRecord&, QTextDocument&), const QString& name);

    ProjectModel& m_project;
    Document& m_document;
    DocumentCommands& m_documentCommands;
    TicketTemplate& m_template;
    std::optional<quint64> m_seed;
    std::optional<RunRecord> m_lastRecord;
};

} // namespace Quorvandel
