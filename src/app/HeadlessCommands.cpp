#include "app/HeadlessCommands.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/GenerateCommand.h"
#include "app/ProjectArgument.h"
#include "app/SettingsRecord.h"
#include "generator/HistoryRuns.h"
#include "generator/RunRecord.h"
#include "generator/RunRecordReport.h"
#include "platform/AppPaths.h"
#include "platform/FileDraft.h"
#include "platform/FileNames.h"
#include "platform/UserError.h"
#include "project/ProjectExtras.h"
#include "project/ProjectModel.h"
#include "project/ProjectRecord.h"
#include "project/ProjectSummary.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"

#include <QGuiApplication>
#include <QTextDocument>

namespace Quorvandel {

namespace HeadlessCommands {
namespace {

void convert(const QString& document, const QString& output) {
    QTextDocument text;
    DocumentDefaults::apply(text);
    QStringList notes;
    DocumentIo::load(document, text, &notes);
    for (const QString& note : std::as_const(notes))
        Console::print(stderr, QStringLiteral("quorvandel: %1\n").arg(note));
    DocumentIo::saveReadable(output, text);
}

void exportDocument(const QString& document, const PrintSettings& settings, const QString& output,
                    const PdfExport& exportPdf) {
    QTextDocument text;
    DocumentDefaults::apply(text);
    DocumentIo::load(document, text);
    exportPdf(text, settings, output);
}

// The print settings the preview would open with: those of Options.dat, or the defaults.
PrintSettings storedPrintSettings() {
    SettingsRecord settings;
    settings.setProgramFolder(AppPaths::appDir());
    settings.resetPrintSettings();
    settings.readFile(AppPaths::appDir() + QStringLiteral("Options.dat"));
    return settings.printSettings();
}

// The questions a run avoids: those of the CSV records named and of the last runs of the
// history.
AvoidedQuestions avoidedBy(const CommandLine& command, const RunHistory& history) {
    AvoidedQuestions avoided;
    for (const QString& csv : command.avoid)
        avoided.add(AvoidedQuestions::readCsv(csv));
    if (command.avoidHistory > 0)
        avoided.add(HistoryRuns::lastRuns(history, command.avoidHistory));
    return avoided;
}

// The run joins the project's history; the tickets are written whatever becomes of it.
void noteInHistory(const CommandLine& command, RunHistory& history, const RunRecord& record,
                   const AvoidedQuestions& avoided) {
    const ProjectRecord rec = readProjectArgument(command.file);
    HistoryRun entry =
        HistoryRuns::entryOf(record, rec, GenerateCommand::selectedEntry(rec), &avoided);
    entry.name = command.name;
    history.append(entry);
    try {
        history.write(command.file);
    } catch (const UserError& error) {
        Console::print(stderr,
                       QStringLiteral("quorvandel: Запуск не записан в журнал «%1»: %2\n")
                           .arg(shownPath(RunHistory::historyPath(command.file)), error.text()));
    }
}

// The tickets go out by the format rule, or printed when the output is a PDF file; the record of
// the run follows them.
void generate(const CommandLine& command, const PdfExport& exportPdf) {
    GenerateCommand::checkOutputs(command.file, command.output, command.record);
    QTextDocument document;
    RunRecord record;
    RunHistory history;
    AvoidedQuestions avoided;
    const bool repeat = !command.repeat.isEmpty();
    if (repeat) {
        GenerateCommand::repeat(command.file, command.repeat, document, &record);
    } else {
        // The options beside the project count as they do in the window, where a damaged
        // companion is told and counts as none; so does a damaged history.
        bool balance = command.balance;
        try {
            ProjectExtras extras;
            extras.read(command.file);
            balance = balance || extras.balancesTickets();
        } catch (const UserError& error) {
            Console::print(stderr, error.text() + u'\n');
        }
        try {
            history.read(command.file);
        } catch (const UserError& error) {
            Console::print(stderr, error.text() + u'\n');
        }
        avoided = avoidedBy(command, history);
        GenerateCommand::compose(command.file, command.seed, document, &record, balance, &avoided);
    }
    // Both files are drafted, and put in place together only when both are whole: a run that
    // fails writes neither.
    const auto isPdf = [](const QString& path) {
        return FileNames::hasExtension(path, QLatin1StringView(".pdf"));
    };
    const bool pdf = isPdf(command.output);
    const bool recordPdf = !command.record.isEmpty() && isPdf(command.record);
    const QByteArray ticketBytes =
        pdf ? QByteArray() : DocumentIo::encode(command.output, document);
    const QByteArray recordBytes = command.record.isEmpty() || recordPdf
                                       ? QByteArray()
                                       : RunRecordReport::encode(record, command.record);
    FileDraft tickets(command.output);
    if (pdf)
        exportPdf(document, storedPrintSettings(), tickets.path());
    else
        tickets.write(ticketBytes);
    if (command.record.isEmpty()) {
        tickets.commit();
    } else {
        FileDraft report(command.record);
        if (recordPdf) {
            // Printed as the preview would print it, like the tickets.
            QTextDocument recordDocument;
            DocumentDefaults::apply(recordDocument);
            RunRecordReport::write(record, recordDocument);
            exportPdf(recordDocument, storedPrintSettings(), report.path());
        } else {
            report.write(recordBytes);
        }
        FileDraft::commitTogether({&tickets, &report});
    }
    if (record.avoiding)
        Console::print(stdout, RunRecordReport::repeatsText(record.repeats()) + u'\n');
    if (record.weighed()) {
        Console::print(stdout,
                       RunRecordReport::totalsText(record.ticketTotals(), record.balanced) + u'\n');
    }
    if (!repeat)
        noteInHistory(command, history, record, avoided);
}

void info(const QString& project) {
    const ProjectRecord rec = readProjectArgument(project);
    QString out;
    for (const auto& [key, value] : projectSummaryRows(rec, project))
        out += key + u'\t' + value + u'\n';
    for (int i = 0; i < rec.fileCount(); ++i) {
        const QString path = rec.file(i);
        // A file that cannot be read is listed all the same, with the reason.
        const ProjectModel::FileCensus found = ProjectModel::censusOf(path);
        const QuestionFile::Census& census = found.census;
        out += shownPath(FileNames::fileNamePart(path)) + u'\t' + QString::number(census.count);
        if (!found.problem.isEmpty())
            out += QStringLiteral("\tне читается: ") + found.problem;
        else if (census.weighed)
            out += QStringLiteral("\tсложность %1–%2").arg(census.lightest).arg(census.heaviest);
        out += u'\n';
    }
    Console::print(stdout, out);
}

} // namespace

int run(const CommandLine& command, int& argc, char** argv, const PdfExport& exportPdf) {
    // Fonts and text layout need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FileDraft::removeAbandoned();
    try {
        if (command.mode == CommandLine::Mode::Generate)
            generate(command, exportPdf);
        else if (command.mode == CommandLine::Mode::Export)
            exportDocument(command.file, command.print, command.output, exportPdf);
        else if (command.mode == CommandLine::Mode::Convert)
            convert(command.file, command.output);
        else
            info(command.file);
    } catch (const UserError& error) {
        Console::print(stderr, QStringLiteral("quorvandel: %1\n").arg(error.text()));
        return CommandLine::kExitFailure;
    }
    return CommandLine::kExitOk;
}

} // namespace HeadlessCommands

} // namespace Quorvandel
