#include "app/AppInfo.h"
#include "app/CommandLine.h"
#include "app/GenerateCommand.h"
#include "app/MainForm.h"

#include <QApplication>

#include <cstdio>

namespace {

void print(FILE* stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stream);
    std::fflush(stream);
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine command = CommandLine::parse(argumentsOf(argc, argv));
    switch (command.mode) {
    case CommandLine::Mode::Help:
        print(stdout, CommandLine::usage());
        return CommandLine::kExitOk;
    case CommandLine::Mode::Version:
        print(stdout, AppInfo::title() + QLatin1Char('\n'));
        return CommandLine::kExitOk;
    case CommandLine::Mode::BadUsage:
        print(stderr,
              QStringLiteral("quorvandel: %1\n\n").arg(command.error) + CommandLine::usage());
        return CommandLine::kExitBadUsage;
    case CommandLine::Mode::Generate:
        return GenerateCommand::run(command, argc, argv);
    case CommandLine::Mode::Window:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvandel"));
    TMainForm window;
    window.show();
    return QApplication::exec();
}
