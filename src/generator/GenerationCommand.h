#pragma once

#include <QString>

#include <optional>

namespace Quorvandel {

class Document;
class DocumentCommands;
class ProjectModel;
class RunObserver;
class TicketTemplate;

// The "Зорвик билетов" command: the tickets of the open project, composed into the editor's
// document after its unsaved changes were offered for saving.
class GenerationCommand {
public:
    GenerationCommand(ProjectModel& project, Document& document, DocumentCommands& documentCommands,
                      TicketTemplate& ticketTemplate);

    // Runs repeat with a fixed seed (tests); by default each run is seeded from the clock.
    void setSeed(std::optional<quint64> seed) { m_seed = seed; }

    void run(RunObserver& observer);

private:
    ProjectModel& m_project;
    Document& m_document;
    DocumentCommands& m_documentCommands;
    TicketTemplate& m_template;
    std::optional<quint64> m_seed;
    QString m_sourceFile; // the file the last run in one-file mode drew from
};

} // namespace Quorvandel
