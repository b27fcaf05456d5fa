#include "app/GenerateCommand.h"

#include "app/ProjectArgument.h"
#include "generator/HistoryRuns.h"
#include "generator/RunObserver.h"
#include "generator/RunRecord.h"
#include "generator/TicketComposer.h"
#include "options/TicketTemplate.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/UserError.h"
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

void checkOutputs(const QString& projectPath, const QString& output, const QString& record) {
    const ProjectRecord rec = readProjectArgument(projectPath);
    QList<std::pair<QString, QString>> inputs = {{projectPath, QStringLiteral("файл проекта")}};
    for (int i = 0; i < rec.fileCount(); ++i)
        inputs.append({rec.file(i), QStringLiteral("файл вопросов проекта")});
    if (!rec.templatePath().isEmpty())
        inputs.append({rec.templatePath(), QStringLiteral("шаблон проекта")});
    const QList<std::pair<QString, QString>> outputs = {{output, QStringLiteral("билеты")},
                                                        {record, QStringLiteral("ведомость")}};
    for (const auto& [path, what] : outputs) {
        if (path.isEmpty())
            continue;
        for (const auto& [input, kind] : inputs) {
            if (FileNames::sameFile(path, input)) {
                throw UserError(QStringLiteral("Нельзя записать %1 в файл %2: это %3.")
                                    .arg(what, shownPath(path), kind));
            }
        }
    }
    if (!record.isEmpty() && FileNames::sameFile(output, record)) {
        throw UserError(QStringLiteral("Нельзя записать билеты и ведомость в один файл %1.")
                            .arg(shownPath(output)));
    }
}

int selectedEntry(const ProjectRecord& rec) {
    return rec.fileCount() > 0 ? 0 : -1;
}

void compose(const QString& projectPath, std::optional<quint64> seed, QTextDocument& document,
             RunRecord* record, bool balance, const AvoidedQuestions* avoided) {
    const ProjectRecord rec = readProjectArgument(projectPath);

    QTextDocument templateDocument;
    DocumentDefaults::apply(templateDocument);
    TicketTemplate ticketTemplate(templateDocument);

    DocumentDefaults::apply(document);
    MessageCollector observer;
    if (record)
        record->setProject(projectPath);
    // As in the window right after the project is loaded, its first entry is the selected one.
    const TicketComposer composer{rec, ticketTemplate, {}, seed, record, balance, avoided};
    composer.compose(document, observer, selectedEntry(rec));

    if (!observer.messages.isEmpty())
        throw UserError(observer.messages.join(QLatin1Char('\n')));
}

void repeat(const QString& projectPath, const QString& which, QTextDocument& document,
            RunRecord* record) {
    readProjectArgument(projectPath);
    RunHistory history;
    history.read(projectPath);
    const int index = HistoryRuns::find(history, which);
    const HistoryRun& run = history.runs().at(index);
    if (const QString refusal = HistoryRuns::cannotRepeatText(run, index); !refusal.isEmpty())
        throw UserError(refusal);
    DocumentDefaults::apply(document);
    if (record)
        record->setProject(projectPath);
    MessageCollector observer;
    HistoryRuns::repeat(run, document, observer, record);
    if (!observer.messages.isEmpty())
        throw UserError(observer.messages.join(QLatin1Char('\n')));
}

} // namespace GenerateCommand

} // namespace Quorvandel
