#include "app/GenerateCommand.h"

#include "app/ProjectArgument.h"
#include "generator/RunObserver.h"
#include "generator/RunRecord.h"
#include "generator/TicketComposer.h"
#include "options/TicketTemplate.h"
#include "platform/IoError.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"

#include <QStringList>
#include <QTextDocument>

namespace Quorvandel {

namespace {

struct MessageCollector : RunObserver {
    QStringList messages;
    void message(const QString& text) override { messages << text; }
};

} // namespace

namespace GenerateCommand {

void generate(const QString& projectPath, const QString& outputPath, std::optional<quint64> seed) {
    QTextDocument document;
    compose(projectPath, seed, document);
    DocumentIo::save(outputPath, document);
}

void compose(const QString& projectPath, std::optional<quint64> seed, QTextDocument& document,
             RunRecord* record) {
    const ProjectRecord rec = readProjectArgument(projectPath);

    QTextDocument templateDocument;
    DocumentDefaults::apply(templateDocument);
    TicketTemplate ticketTemplate(templateDocument);

    // A question file the window's run passes over silently is a failure here: nobody must take
    // a cut-short set of tickets for a whole one.
    QStringList missing;
    TicketRun::QuestionLoader load =
        [&missing, files = TicketRun::fileLoader(rec)](FormattedLines& lines, const QString& path) {
            const bool found = files(lines, path);
            if (!found)
                missing << IoError::textFor(IoError::FileNotFound) + QStringLiteral(": ") +
                               shownPath(path);
            return found;
        };

    DocumentDefaults::apply(document);
    MessageCollector observer;
    if (record)
        record->setProject(projectPath);
    // As in the window right after the project is loaded, its first entry is the selected one.
    TicketComposer{rec, ticketTemplate, load, seed, record}.compose(document, observer,
                                                                    rec.fileCount() > 0 ? 0 : -1);

    const QStringList failures = observer.messages + missing;
    if (!failures.isEmpty())
        throw UserError(failures.join(QLatin1Char('\n')));
}

} // namespace GenerateCommand

} // namespace Quorvandel
