#include "app/HeadlessCommands.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/GenerateCommand.h"
#include "app/ProjectArgument.h"
#include "platform/FileNames.h"
#include "platform/UserError.h"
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
    DocumentIo::load(document, text);
    DocumentIo::save(output, text);
}

void info(const QString& project) {
    const ProjectRecord rec = readProjectArgument(project);
    QString out;
    for (const auto& [key, value] : projectSummaryRows(rec, project))
        out += key + u'\t' + value + u'\n';
    for (int i = 0; i < rec.fileCount(); ++i) {
        const QString path = rec.file(i);
        // A file that cannot be read is listed all the same, with the reason.
        const ProjectModel::FileFacts facts = ProjectModel::factsOf(path);
        out += shownPath(FileNames::fileNamePart(path)) + u'\t' + QString::number(facts.count);
        if (!facts.problem.isEmpty())
            out += QStringLiteral("\tне читается: ") + facts.problem;
        out += u'\n';
    }
    Console::print(stdout, out);
}

} // namespace

int run(const CommandLine& command, int& argc, char** argv) {
    // Fonts and text layout need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (command.mode == CommandLine::Mode::Generate)
            GenerateCommand::generate(command.file, command.output, command.seed, command.record);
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
