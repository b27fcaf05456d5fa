#include "app/CommandLine.h"

#include "app/AppInfo.h"

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    if (arguments.isEmpty())
        return result;
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        result.mode = Mode::Help;
    } else if (first == QLatin1String("--version")) {
        result.mode = Mode::Version;
    } else if (first.startsWith(QLatin1String("--"))) {
        result.mode = Mode::BadUsage;
        result.error = QStringLiteral("неизвестный параметр %1").arg(first);
    } else {
        result.file = first;
    }
    if (result.mode != Mode::Window && arguments.size() > 1) {
        result.mode = Mode::BadUsage;
        result.error = QStringLiteral("лишний аргумент %1").arg(arguments.at(1));
    }
    return result;
}

QString CommandLine::usage() {
    return AppInfo::title() +
           QStringLiteral(" — составление экзаменационных билетов\n"
                          "\n"
                          "Использование:\n"
                          "  quorvandel [ФАЙЛ]     открыть программу; файл .vop или .rtf "
                          "открывается в редакторе,\n"
                          "                        файл .kvb — как проект\n"
                          "  quorvandel --help     эта справка\n"
                          "  quorvandel --version  версия программы\n");
}
