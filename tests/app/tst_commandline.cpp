/*
 * Tests the command line at two levels. The parser and the usage text are called directly, while
 * the other tests run the program through ProgramRun and compare its exit code, standard output
 * and standard error. The codes expected are 0 for success, 1 for a command that was understood
 * but failed, and 2 for bad usage. Tests that need files build them in a temporary directory of
 * their own, with project files written through ProjectRecord, and after a failed conversion or
 * generation they also check that no output file was left behind.
 */
#include "app/CommandLine.h"
#include "project/ProjectRecord.h"
#include "support/FileFixtures.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Quorvandel;

namespace {

using ProgramRun::Result;
using ProgramRun::run;

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The mode is kept as an int, so a failed comparison prints its number. In the rows for bad
    // usage the file stays empty, even where the arguments name one.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        using M = CommandLine::Mode;
        QTest::newRow("nothing") << QStringList{} << int(M::Window) << QString();
        QTest::newRow("a file, the rest ignored")
            << QStringList{QStringLiteral("a.vop"), QStringLiteral("b.kvb")} << int(M::Window)
            << QStringLiteral("a.vop");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << int(M::Help) << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << int(M::Version)
                                 << QString();
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate")} << int(M::BadUsage) << QString();
        // Options are stricter than a plain file name: after a file the remaining arguments are
        // ignored, but one argument too many after --version or --convert makes the whole line bad
        // usage.
        QTest::newRow("version with extra")
            << QStringList{QStringLiteral("--version"), QStringLiteral("x")} << int(M::BadUsage)
            << QString();
        QTest::newRow("convert") << QStringList{QStringLiteral("--convert"),
                                                QStringLiteral("a.txt"), QStringLiteral("b.vop")}
                                 << int(M::Convert) << QStringLiteral("a.txt");
        QTest::newRow("convert without output")
            << QStringList{QStringLiteral("--convert"), QStringLiteral("a.txt")} << int(M::BadUsage)
            << QString();
        QTest::newRow("convert with extra")
            << QStringList{QStringLiteral("--convert"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("c")}
            << int(M::BadUsage) << QString();
        // RTF under a PDF's name would open nowhere: printing is --export's.
        QTest::newRow("convert to pdf")
            << QStringList{QStringLiteral("--convert"), QStringLiteral("a.vop"),
                           QStringLiteral("b.PDF")}
            << int(M::BadUsage) << QString();
        QTest::newRow("info") << QStringList{QStringLiteral("--info"), QStringLiteral("p.kvb")}
                              << int(M::Info) << QStringLiteral("p.kvb");
        QTest::newRow("info without project")
            << QStringList{QStringLiteral("--info")} << int(M::BadUsage) << QString();
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, file);
        const CommandLine command = CommandLine::parse(arguments);
        QCOMPARE(int(command.mode), mode);
        QCOMPARE(command.file, file);
        // An error text is there exactly when the usage is bad: a mode that can run must leave it
        // empty, and BadUsage must fill it.
        QCOMPARE(command.error.isEmpty(), command.mode != CommandLine::Mode::BadUsage);
        // Only conversion rows with both names have a third argument, so at(2) must stay behind
        // this check.
        if (command.mode == CommandLine::Mode::Convert)
            QCOMPARE(command.output, arguments.at(2));
    }

    // The formats the usage names come from the table of formats, wrapped to the terminal.
    void usageNamesTheFormats() {
        const QString usage = CommandLine::usage();
        // The usage is wrapped, so a phrase can be split by a line break and indentation.
        // simplified() turns each such run into one space, and the phrases below match wherever
        // the lines break.
        const QString flat = usage.simplified();
        QVERIFY2(flat.contains(QStringLiteral("файл .vop, .rtf, .docx или .odt открывается в "
                                              "редакторе, файл .kvb — как проект")),
                 qPrintable(usage));
        QVERIFY2(flat.contains(QStringLiteral("прочитать документ (также .docx или .odt) и "
                                              "записать его в формате по расширению ВЫХОДА (.txt "
                                              "— текст Windows-1251, .docx — документ Word, "
                                              ".odt — документ OpenDocument, иначе RTF)")),
                 qPrintable(usage));
        // The width is measured on the wrapped text, not on the flattened copy. size() counts
        // UTF-16 units, and a Cyrillic letter is one unit, so here it equals the number of
        // columns; in UTF-8 bytes it would be about double.
        for (const QString& line : usage.split(u'\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // An empty stdoutStart does not mean that any output will do: it marks a row where standard
    // output must be empty and the message must go to standard error.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        // The line break belongs to the expected start: without it a longer version number
        // beginning with 1.5 would pass too.
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("Quorvandel 1.5\n");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                              << QStringLiteral("Quorvandel 1.5 — ");
        QTest::newRow("bad usage") << QStringList{QStringLiteral("--nonsense")} << 2 << QString();
        QTest::newRow("convert, bad usage")
            << QStringList{QStringLiteral("--convert"), QStringLiteral("x")} << 2 << QString();
    }
    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        const Result r = run(arguments);
        QCOMPARE(r.exitCode, exitCode);
        if (stdoutStart.isEmpty()) {
            QVERIFY(r.out.isEmpty());
            QVERIFY(!r.err.isEmpty());
        } else {
            QVERIFY2(r.out.startsWith(stdoutStart), qPrintable(r.out));
        }
    }

    void convertBothWays() {
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("q.txt"));
        // Windows-1251 letters, CRLF line ends, and the braces and backslash that RTF uses as its
        // own syntax. They come back unchanged only if they are escaped on writing and unescaped
        // on reading, and if the last line end is neither lost nor doubled.
        const QByteArray bytes("\xc2\xee\xef\xf0\xee\xf1 1\r\n{2}\\\r\n");
        FileFixtures::writeBytes(text, bytes);
        const QString rtf = dir.filePath(QStringLiteral("q.vop"));
        Result r = run({QStringLiteral("--convert"), text, rtf});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(FileFixtures::readBytes(rtf).startsWith("{\\rtf1"));
        // The capitals check that the extension is matched without regard to case. Otherwise the
        // output would fall to RTF, the format for other extensions, and the bytes would differ.
        const QString back = dir.filePath(QStringLiteral("back.TXT"));
        r = run({QStringLiteral("--convert"), rtf, back});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(FileFixtures::readBytes(back), bytes);
    }

    void convertFailures() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.vop"));
        Result r = run({QStringLiteral("--convert"), dir.filePath("missing.vop"), out});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Файл не найден")), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));

        const QString binary = dir.filePath(QStringLiteral("bin.vop"));
        // The length is given because the data starts with a zero byte; taken as a C string it
        // would be empty, which is another case than binary content.
        FileFixtures::writeBytes(binary, QByteArray("\0\1\2", 3));
        r = run({QStringLiteral("--convert"), binary, out});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Сбой при Load Stream")), qPrintable(r.err));
        QVERIFY(!QFile::exists(out));
    }

    // A device or a pipe never ends, or waits for ever for a writer; written, a pipe would be
    // replaced with a file. Each is refused at once (ProgramRun gives up on a program that hangs).
    void specialFilesAreRefused_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("output");
        QTest::newRow("device read") << QStringLiteral("/dev/zero") << QStringLiteral("out.rtf");
        QTest::newRow("pipe read") << QStringLiteral("pipe.vop") << QStringLiteral("out.rtf");
        QTest::newRow("pipe written") << QStringLiteral("q.vop") << QStringLiteral("pipe.vop");
    }
    void specialFilesAreRefused() {
#ifndef Q_OS_UNIX
        // mkfifo() and /dev/zero are not there on other systems, so the rows are skipped instead
        // of failing.
        QSKIP("pipes and devices in the file system are Unix's");
#else
        QFETCH(QString, document);
        QFETCH(QString, output);
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.vop"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // A readable document, so that in the row that writes to the pipe the output alone can be
        // the reason for the refusal.
        FileFixtures::writeBytes(dir.filePath(QStringLiteral("q.vop")), "{\\rtf1 a}");
        // Rows hold bare names because the directory is not known until the test runs; an absolute
        // name such as /dev/zero is passed on as it is.
        const auto inDir = [&dir](const QString& name) {
            return name.startsWith(u'/') ? name : dir.filePath(name);
        };
        const Result r = run({QStringLiteral("--convert"), inDir(document), inDir(output)});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("quorvandel: Это не файл, а устройство или канал\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.rtf"))));
        // The pipe must still be a pipe. Had the program saved over it, the name would exist but
        // isFile() would be true.
        QVERIFY(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());
#endif
    }

    // Indents, spacing and sizes the program never writes, down to the ends of their 32 bits:
    // such a file is no project, and nothing is written from it.
    void extremeProjectValuesAreRefused_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("least") << std::numeric_limits<int>::min();
        QTest::newRow("greatest") << std::numeric_limits<int>::max();
        QTest::newRow("large") << 100000;
        QTest::newRow("negative") << -100000;
    }
    void extremeProjectValuesAreRefused() {
        QFETCH(int, value);
        QTemporaryDir dir;
        ProjectRecord rec;
        rec.createDefaults(dir.path() + u'/');
        // One value goes into seven fields at once, so a row shows that the record as a whole is
        // refused, not which field decided it.
        rec.setLeftIndent(value);
        rec.setRightIndent(value);
        rec.setFirstIndent(value);
        rec.setSpaceBefore(value);
        rec.setSpaceAfter(value);
        rec.setLineSpacing(value);
        rec.setFontSize(value);
        const QString questions = dir.filePath(QStringLiteral("q.txt"));
        // The question file exists and has a question, so the refusal can only come from the
        // project's own values, as the message below confirms by naming the project.
        FileFixtures::writeBytes(questions, "1. Question\r\n");
        rec.setFile(0, questions);
        rec.setFileCount(1);
        const QString project = dir.filePath(QStringLiteral("p.kvb"));
        rec.writeFile(project);
        const QString out = dir.filePath(QStringLiteral("out.rtf"));
        const Result r = run({QStringLiteral("--generate"), project, QStringLiteral("--output"),
                              out, QStringLiteral("--seed"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("quorvandel: Файл «p.kvb» не является файлом проекта или "
                                       "повреждён\n"));
        QVERIFY(!QFileInfo::exists(out));
    }

    // A name in a project file can hold anything; printed in a message or a listing, it must not
    // reach the terminal as commands (here: set the window title, then ring).
    void namesInMessagesHoldNoControlCharacters() {
        QTemporaryDir dir;
        ProjectRecord rec;
        rec.createDefaults(dir.path() + u'/');
        // The file is not on disk, which makes --generate fail with a message that contains the
        // name.
        rec.setFile(0, dir.filePath(QStringLiteral("\x1b]0;owned\x07.vop")));
        rec.setFileCount(1);
        const QString project = dir.filePath(QStringLiteral("p.kvb"));
        rec.writeFile(project);
        const Result r = run({QStringLiteral("--generate"), project, QStringLiteral("--output"),
                              dir.filePath(QStringLiteral("out.rtf"))});
        QCOMPARE(r.exitCode, 1);
        // Each control character is expected as four visible ones: the byte 1B becomes a
        // backslash, x, 1 and B. The rest of the name stays as it is.
        QVERIFY2(r.err.contains(QStringLiteral("Файл «\\x1B]0;owned\\x07.vop» не найден")),
                 qPrintable(r.err));
        QVERIFY(!r.err.contains(QChar(0x1B)) && !r.err.contains(QChar(0x07)));

        // The same name in the file list --info prints.
        const Result listed = run({QStringLiteral("--info"), project});
        // Unlike --generate, --info succeeds when a question file is missing and lists it with 0
        // questions.
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(listed.out.contains(QStringLiteral("\n\\x1B]0;owned\\x07.vop\t0\n")),
                 qPrintable(listed.out));
        QVERIFY(!listed.out.contains(QChar(0x1B)) && !listed.out.contains(QChar(0x07)));
    }

    void info() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("Физика.vop"));
        FileFixtures::writeBytes(first, "{\\rtf1 1. a\\par 2. b\\par 3. c\\par }");
        const QString second = dir.filePath(QStringLiteral("Химия.txt"));
        ProjectRecord rec;
        rec.createDefaults(dir.path() + u'/');
        rec.setTicketCount(25);
        rec.setFile(0, first);
        rec.setFile(1, second); // not on disk: counted as 0
        // Weight marks add the file's range; unmarked files and questions weigh 1.
        const QString weighed = dir.filePath(QStringLiteral("Право.vop"));
        // Three questions with the weights 4, 2 and 3, out of order, so the range 2–4 has to come
        // from the least and the greatest and not from the first and the last.
        FileFixtures::writeBytes(weighed, "{\\rtf1 a \\{4\\}\\par b \\{2\\} \\par c\\{3\\}\\par }");
        rec.setFile(2, weighed);
        rec.setFileCount(3);
        const QString project = dir.filePath(QStringLiteral("Экзамен.kvb"));
        rec.writeFile(project);

        const Result r = run({QStringLiteral("--info"), project});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split(u'\n');
        // Eleven lines about the project, one for each of the three files, and the empty string
        // that split() leaves after the final line break: 15 in all, with the files at 11 to 13.
        QCOMPARE(lines.size(), 11 + 3 + 1);
        QCOMPARE(lines[0], QStringLiteral("ПРОЕКТ\tЭкзамен"));
        QCOMPARE(lines[4], QStringLiteral("Количество билетов\t25"));
        QCOMPARE(lines[10], QStringLiteral("Билетов на странице\t1"));
        // No file here has a third column unless its questions carry weight marks: this one ends
        // after its count.
        QCOMPARE(lines[11], QStringLiteral("Физика.vop\t3"));
        QCOMPARE(lines[12], QStringLiteral("Химия.txt\t0"));
        QCOMPARE(lines[13], QStringLiteral("Право.vop\t3\tсложность 2–4"));
        QCOMPARE(lines[14], QString());

        const Result missing = run({QStringLiteral("--info"), dir.filePath("none.kvb")});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.out.isEmpty());
        // The message gives the file name without its directory, so it can be compared whole
        // although the temporary path differs from run to run.
        QCOMPARE(missing.err, QStringLiteral("quorvandel: Файл «none.kvb» не найден\n"));

        // A file that is no project is refused as the window refuses it.
        const QString other = dir.filePath(QStringLiteral("other.kvb"));
        FileFixtures::writeBytes(other, QByteArray(1166, 'f'));
        // Both commands must refuse the file with the same words, and --generate must do so before
        // it creates its output.
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--info"), other},
              QStringList{QStringLiteral("--generate"), other, QStringLiteral("--output"),
                          dir.filePath(QStringLiteral("out.rtf"))}}) {
            const Result refused = run(arguments);
            QCOMPARE(refused.exitCode, 1);
            QCOMPARE(refused.err, QStringLiteral("quorvandel: Файл «other.kvb» не является файлом "
                                                 "проекта или повреждён\n"));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.rtf"))));
        }
    }
};

// This macro creates no application object. A test added here that needs one, such as a test with
// widgets, needs a different main macro.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
