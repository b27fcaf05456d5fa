/*
 * Turns the argument list into a CommandLine value and composes the help text; nothing is opened
 * or written here. parse() picks the mode from the first argument and hands --generate and
 * --export to parsers of their own. Each of them checks its options as it reads them, and
 * parseGenerate() then checks how they combine. Errors come back as a value of mode BadUsage with
 * a message, not as exceptions. usage() joins fixed text with descriptions drawn from the
 * DocumentFormats table.
 */
#include "app/CommandLine.h"

#include "app/AppInfo.h"
#include "platform/FileNames.h"
#include "platform/UserError.h"
#include "text/DocumentFormats.h"

#include <QFileInfo>

namespace Quorvandel {

namespace {

// Starts from a fresh CommandLine, so whatever was parsed before the error is dropped: the caller
// gets the mode, the message and defaults for the rest.
CommandLine badUsage(const QString& error) {
    CommandLine result;
    result.mode = CommandLine::Mode::BadUsage;
    result.error = error;
    return result;
}

} // namespace

// Without arguments the defaults stand: Window mode with an empty file. Modes that take operands
// return from their own branch, while the others fall through to the check for surplus arguments
// at the end.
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
        // The whole list is passed on, the option itself included, so in both sub-parsers index 0
        // is the mode and index 1 the input file.
        return parseGenerate(arguments);
    } else if (first == QLatin1String("--export")) {
        return parseExport(arguments);
    } else if (first == QLatin1String("--convert")) {
        // The option itself counts, so 3 means exactly two operands.
        if (arguments.size() != 3)
            return badUsage(QStringLiteral("--convert ожидает ДОКУМЕНТ и ВЫХОД"));
        result.mode = Mode::Convert;
        result.file = arguments.at(1);
        result.output = arguments.at(2);
        // Any other name takes RTF, which under this one no reader of PDF opens.
        if (FileNames::hasExtension(result.output, QLatin1StringView(".pdf")))
            return badUsage(QStringLiteral("--convert не печатает: документ в PDF записывает "
                                           "--export"));
        return result;
    } else if (first == QLatin1String("--info")) {
        if (arguments.size() != 2)
            return badUsage(QStringLiteral("--info ожидает один файл проекта"));
        result.mode = Mode::Info;
        result.file = arguments.at(1);
        return result;
    } else if (first.startsWith(QLatin1String("--"))) {
        result.mode = Mode::BadUsage;
        result.error = QStringLiteral("неизвестный параметр %1").arg(shownPath(first));
    } else {
        // Only a leading "--" marks an option here, so apart from -h a name with a single dash,
        // such as -x, is taken as a file.
        result.file = first;
    }
    // Window mode tolerates further arguments, but --help and --version stand alone: "--help x"
    // ends as BadUsage naming x.
    if (result.mode != Mode::Window && arguments.size() > 1) {
        result.mode = Mode::BadUsage;
        result.error = QStringLiteral("лишний аргумент %1").arg(shownPath(arguments.at(1)));
    }
    return result;
}

// Options may come in whatever order, so rules that involve several of them are checked only after
// the loop. When an option with a value is repeated the last one wins, except for --avoid, which
// collects its values.
CommandLine CommandLine::parseGenerate(const QStringList& arguments) {
    CommandLine result;
    result.mode = Mode::Generate;
    if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1String("--")))
        return badUsage(QStringLiteral("--generate: не указан файл проекта"));
    result.file = arguments.at(1);
    // Steps over an option and its value together.
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        // The one option without a value.
        if (option == QLatin1String("--balance")) {
            result.balance = true;
            // Makes up for the loop's step of two: with --balance at index 2, i drops to 1 and the
            // loop moves it to 3, the next option.
            --i;
            continue;
        }
        if (i + 1 >= arguments.size())
            return badUsage(QStringLiteral("%1: не указано значение").arg(shownPath(option)));
        const QString& value = arguments.at(i + 1);
        if (option == QLatin1String("--output")) {
            result.output = value;
        } else if (option == QLatin1String("--record")) {
            result.record = value;
        } else if (option == QLatin1String("--seed")) {
            bool ok = false;
            // The seed is optional rather than 0 by default, so "--seed 0" counts as given, both
            // for the draw and for the conflict with --repeat below. Text that is not a number, or
            // one too large for 64 bits, clears ok.
            result.seed = value.toULongLong(&ok);
            if (!ok)
                return badUsage(QStringLiteral("--seed: ожидается целое неотрицательное число"));
        } else if (option == QLatin1String("--avoid")) {
            result.avoid << value;
        } else if (option == QLatin1String("--avoid-history")) {
            bool ok = false;
            result.avoidHistory = value.toInt(&ok);
            // Values below 1 are refused, which leaves 0 free to mean that the option was not
            // given.
            if (!ok || result.avoidHistory < 1)
                return badUsage(QStringLiteral("--avoid-history: ожидается число запусков от 1"));
        } else if (option == QLatin1String("--repeat")) {
            result.repeat = value;
        } else if (option == QLatin1String("--name")) {
            result.name = value;
        } else {
            return badUsage(QStringLiteral("неизвестный параметр %1").arg(shownPath(option)));
        }
    }
    // An empty value counts as no value: --output "" is refused here, and an empty --repeat or
    // --name is treated as absent by the next check.
    if (result.output.isEmpty())
        return badUsage(QStringLiteral("--generate: не указан --output"));
    // A run made again takes everything from the history.
    if (!result.repeat.isEmpty() && (result.seed || result.balance || !result.avoid.isEmpty() ||
                                     result.avoidHistory > 0 || !result.name.isEmpty()))
        return badUsage(QStringLiteral("--repeat: запуск повторяется с начальным числом и "
                                       "настройками из журнала, --seed, --balance, --avoid, "
                                       "--avoid-history и --name к нему не добавляются"));
    // Compared as absolute paths, so a relative and a full name of one file are seen as the same.
    // The output is known not to be empty by now.
    if (!result.record.isEmpty() &&
        QFileInfo(result.record).absoluteFilePath() == QFileInfo(result.output).absoluteFilePath())
        return badUsage(QStringLiteral("--record: ведомость нельзя записать в файл билетов"));
    return result;
}

// Both operands come first and the options after them. Print settings that no option names keep
// the defaults of PrintSettings.
CommandLine CommandLine::parseExport(const QStringList& arguments) {
    CommandLine result;
    result.mode = Mode::Export;
    if (arguments.size() < 3 || arguments.at(1).startsWith(QLatin1String("--")) ||
        arguments.at(2).startsWith(QLatin1String("--")))
        return badUsage(QStringLiteral("--export ожидает ДОКУМЕНТ и ВЫХОД.pdf"));
    result.file = arguments.at(1);
    result.output = arguments.at(2);
    // The case is ignored, so SHEETS.PDF is accepted too.
    if (!result.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return badUsage(QStringLiteral("--export: ВЫХОД должен быть файлом .pdf"));
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("--landscape")) {
            result.print.landscape = true;
        } else if (option == QLatin1String("--numbering")) {
            result.print.numberSheets = true;
        } else if (option == QLatin1String("--columns") || option == QLatin1String("--margins")) {
            // Moves on to the value, and the loop's own step then passes it. The reference option
            // still names the option itself, not the value.
            if (++i >= arguments.size())
                return badUsage(QStringLiteral("%1: не указано значение").arg(shownPath(option)));
            // Empty parts are kept, so "10,,10,10" has four parts and fails on the second instead
            // of passing as three numbers.
            const QStringList parts = arguments.at(i).split(QLatin1Char(','));
            QList<int> numbers;
            for (const QString& part : parts) {
                bool ok = false;
                const int n = part.toInt(&ok);
                // A bad part ends the loop without a message; the counts tell it afterwards.
                // "10,x,10,10" leaves one number where four are needed.
                if (!ok || n < 0 || n > 1000)
                    break;
                numbers << n;
            }
            if (option == QLatin1String("--columns")) {
                // Both counts matter: "2,x" yields one number but two parts. The size test also
                // comes before numbers[0], which does not exist when the first part was bad.
                if (numbers.size() != 1 || parts.size() != 1 || numbers[0] < 1 || numbers[0] > 5)
                    return badUsage(QStringLiteral("--columns: ожидается число от 1 до 5"));
                result.print.columns = numbers[0];
            } else {
                if (numbers.size() != 4 || parts.size() != 4)
                    return badUsage(QStringLiteral("--margins: ожидаются четыре поля в мм от 0 до "
                                                   "1000: слева,сверху,справа,снизу"));
                // The order is left, top, right, bottom, as the usage text gives it.
                result.print.leftMargin = numbers[0];
                result.print.topMargin = numbers[1];
                result.print.rightMargin = numbers[2];
                result.print.bottomMargin = numbers[3];
            }
        } else {
            return badUsage(QStringLiteral("неизвестный параметр %1").arg(shownPath(option)));
        }
    }
    return result;
}

namespace {

using DocumentFormats::Format;

// A description in the usage's right-hand column: words wrapped at its width, each line after
// the first indented to the column.
QString described(const QString& text) {
    // The caller has already filled the first line up to this column, so only the lines after it
    // are indented here.
    constexpr int kColumn = 24;
    constexpr int kWidth = 80 - kColumn;
    QString out;
    int used = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. With 50 characters used, a word of 5 makes 56 and
        // still fits, while one of 6 makes 57 and wraps. A word wider than the column gets a line
        // of its own and is not broken.
        if (used > 0 && used + 1 + word.size() > kWidth) {
            out += u'\n' + QString(kColumn, u' ');
            used = 0;
        } else if (used > 0) {
            out += u' ';
            ++used;
        }
        out += word;
        used += int(word.size());
    }
    return out + u'\n';
}

// The extensions are taken from the DocumentFormats table, so the help follows a change there
// without an edit here.
QString opening() {
    return QStringLiteral("открыть программу; файл %1 открывается в редакторе, файл %2 — как "
                          "проект")
        .arg(DocumentFormats::extensionList(
                 [](const Format& format) { return format.opensFromCommandLine; }),
             QString(DocumentFormats::of(DocumentFormats::Kind::Project).extension));
}

QString converting() {
    QStringList writtenAs;
    for (const Format& format : DocumentFormats::all()) {
        // Formats that cannot be written, or have no description to put after the dash, are left
        // out of the list.
        if (format.writer && !format.writtenAs.isEmpty())
            writtenAs << QString(format.extension) + QStringLiteral(" — ") + format.writtenAs;
    }
    return QStringLiteral("прочитать документ (также %1) и записать его в формате по расширению "
                          "ВЫХОДА (%2, иначе RTF)")
        .arg(DocumentFormats::extensionList(
                 [](const Format& format) { return format.recognisedByContent; }),
             writtenAs.join(QStringLiteral(", ")));
}

} // namespace

// The fixed parts are wrapped by hand and aligned to the column of described(), so text placed
// before a described() call must end exactly at column 24. described() ends with a line break,
// which is why the part after it starts a new line. Options are listed here by hand, so a new one
// in the parsers needs its entry here as well.
QString CommandLine::usage() {
    return AppInfo::title() +
           QStringLiteral(" — составление экзаменационных билетов\n"
                          "\n"
                          "Использование:\n"
                          "  quorvandel [ФАЙЛ]     ") +
           described(opening()) +
           QStringLiteral("  quorvandel --convert ДОКУМЕНТ ВЫХОД\n"
                          "                        ") +
           described(converting()) +
           QStringLiteral(
               "  quorvandel --info ПРОЕКТ.kvb\n"
               "                        параметры проекта и число вопросов в его файлах\n"
               "  quorvandel --generate ПРОЕКТ.kvb --output ВЫХОД [--seed N]\n"
               "                        [--record ВЕДОМОСТЬ] [--balance] [--avoid ВЕДОМОСТЬ.csv]\n"
               "                        [--avoid-history N] [--name ИМЯ | --repeat ЗАПУСК]\n"
               "                        составить билеты проекта и записать их в ВЫХОД\n"
               "                        по его расширению (.pdf — напечатать листы с\n"
               "                        настройками печати из Options.dat); --seed N\n"
               "                        повторяет выбор вопросов;\n"
               "                        --record записывает, какой билет получил какой вопрос\n"
               "                        (.csv — таблица CSV, .pdf — напечатать, иначе\n"
               "                        документ по расширению);\n"
               "                        --balance уравнивает билеты по сложности (вес\n"
               "                        вопроса — отметка {1}…{9} в конце его строки);\n"
               "                        запуск записывается в журнал ПРОЕКТ.kvb.history.json\n"
               "                        под именем --name; --avoid и --avoid-history N\n"
               "                        берут вопросы ведомости CSV и последних N запусков\n"
               "                        журнала только после всех остальных;\n"
               "                        --repeat повторяет запуск журнала (номер от 1 или\n"
               "                        имя) теми же билетами, если файлы не изменились\n"
               "  quorvandel --export ДОКУМЕНТ ВЫХОД.pdf [--columns N] [--margins Л,В,П,Н]\n"
               "                        [--landscape] [--numbering]\n"
               "                        напечатать листы документа в PDF, как их\n"
               "                        показывает предпросмотр: N страниц на листе (1–5),\n"
               "                        поля в мм, альбомная ориентация, нумерация листов\n"
               "  quorvandel --help     эта справка\n"
               "  quorvandel --version  версия программы\n");
}

} // namespace Quorvandel
