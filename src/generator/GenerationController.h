#pragma once

#include "generator/RunDisplay.h"
#include "options/TicketTemplate.h"

#include <QTextDocument>

#include <optional>

namespace Quorvandel {

class DocumentController;
class ProjectController;
class Prompts;
class ProjectRecord;

// The "Зорвик билетов" command of the main window and the template it copies heads and feet
// from. The options dialog shows and edits templateDocument() in its template editor.
class GenerationController {
public:
    struct Parts {
        ProjectRecord& ticket;
        DocumentController& document;
        ProjectController& project;
        Prompts& prompts;
        RunDisplay::Widgets widgets;
    };

    explicit GenerationController(const Parts& parts);

    QTextDocument& templateDocument() { return m_templateDocument; }
    TicketTemplate& ticketTemplate() { return m_template; }
    // Runs repeat with a fixed seed (tests); by default each run is seeded from the clock.
    void setSeed(std::optional<quint64> seed) { m_seed = seed; }

    // RunExecute: the unsaved-document guard (Cancel ends it silently), the document named after
    // the caption, the template prepared once per project, then the run.
    void RunExecute();

private:
    Parts m_parts;
    QTextDocument m_templateDocument;
    TicketTemplate m_template;
    std::optional<quint64> m_seed;
};

} // namespace Quorvandel
