#include "app/GenerateCommand.h"

#include "app/CommandLine.h"
#include "generator/RandomSource.h"
#include "generator/RunObserver.h"
#include "generator/TicketRun.h"
#include "options/TicketTemplate.h"
#include "platform/AppPaths.h"
#include "platform/IoError.h"
#include "project/TicketRec.h"
#include "text/DocumentIo.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

namespace {

struct MessageCollector : RunObserver {
    QStringList messages;
    void message(const QString& text) override { messages << text; }
};

void printError(const QString& text) {
    const QByteArray utf8 = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

} // namespace

namespace GenerateCommand {

QStringList generate(const QString& projectPath, const QString& outputPath,
                     std::optional<quint64> seed) {
    if (!QFileInfo(projectPath).isFile())
        throw IoError(IoError::FileNotFound);
    TicketRec rec;
    rec.createDefaults(AppPaths::appDir());
    rec.readProject(projectPath);

    QTextDocument templateDocument;
    TicketTemplate::setUpDocument(templateDocument);
    TicketTemplate ticketTemplate(templateDocument);
    if (rec.shabl())
        ticketTemplate.prepare(rec);

    // A question file the window's run would skip silently is a failure here: the caller must
    // not take a cut-short set of tickets for a whole one.
    QStringList missing;
    TicketRun::QuestionLoader load = [&missing, files = TicketRun::fileLoader(rec)](
                                         QTextDocument& document, const QString& path) {
        const bool found = files(document, path);
        if (!found)
            missing << path;
        return found;
    };

    QTextDocument document;
    document.setDefaultFont(QFont(TicketRec::defaultFontName(), 10));
    RandomSource random(seed);
    MessageCollector observer;
    TicketRun run(rec, &ticketTemplate, document, load, random, observer);
    // As after loading a project, the last entry of the project list is the selected one.
    run.execute(rec.fileCount() - 1);

    for (const QString& path : std::as_const(missing))
        observer.messages << IoError::textFor(IoError::FileNotFound) + QStringLiteral(": ") + path;
    if (observer.messages.isEmpty())
        DocumentIo::save(outputPath, document);
    return observer.messages;
}

int run(const CommandLine& command, int& argc, char** argv) {
    // The tickets are composed without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QStringList failures = generate(command.file, command.output, command.seed);
        for (const QString& text : failures)
            printError(text);
        return failures.isEmpty() ? CommandLine::kExitOk : CommandLine::kExitFailure;
    } catch (const UserError& error) {
        printError(error.text());
        return CommandLine::kExitFailure;
    }
}

} // namespace GenerateCommand
