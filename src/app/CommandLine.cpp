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
    } else if (first == QLatin1String("--generate")) {
        return parseGenerate(arguments);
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

CommandLine CommandLine::parseGenerate(const QStringList& arguments) {
    CommandLine result;
    result.mode = Mode::Generate;
    auto fail = [&result](const QString& error) {
        result.mode = Mode::BadUsage;
        result.error = error;
        return result;
    };
    if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1String("--")))
        return fail(QStringLiteral("--generate: не указан файл проекта"));
    result.file = arguments.at(1);
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1: не указано значение").arg(option));
        const QString& value = arguments.at(i + 1);
        if (option == QLatin1String("--output")) {
            result.output = value;
        } else if (option == QLatin1String("--seed")) {
            bool ok = false;
            result.seed = value.toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("--seed: ожидается целое неотрицательное число"));
        } else {
            return fail(QStringLiteral("неизвестный параметр %1").arg(option));
        }
    }
    if (result.output.isEmpty())
        return fail(QStringLiteral("--generate: не указан --output"));
    if (result.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return fail(QStringLiteral("--output: запись в PDF пока не поддерживается"));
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
                          "  quorvandel --generate ПРОЕКТ.kvb --output ФАЙЛ [--seed N]\n"
                          "                        составить билеты проекта и записать их в ФАЙЛ\n"
                          "                        (.vop, .rtf — RTF, .txt — текст); --seed N\n"
                          "                        повторяет выбор вопросов\n"
                          "  quorvandel --help     эта справка\n"
                          "  quorvandel --version  версия программы\n");
}
