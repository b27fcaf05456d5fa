#include "app/CommandLine.h"
#include "project/ProjectRecord.h"
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/PdfText.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/plain/Cp1251.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

using namespace Quorvandel;

// What a failing --generate finds wrong.
enum class Fault {
    TooFewQuestions,
    MissingFile,
    MissingTemplate,
    EmptyTemplate,
    DamagedDrawMode,
    NoTickets,
    OneFileShorterThanSlots,
};
Q_DECLARE_METATYPE(Fault)

namespace {

using Outcome = ProgramRun::Result;

QByteArray questionLines(const QString& stem, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1. %2 номер %1").arg(i).arg(stem);
    return Cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).bytes;
}

// A project of two plain-text question files in a temporary folder.
class Project {
public:
    Project() {
        rec.createDefaults(dir.path() + QLatin1Char('/'));
        rec.setTemplatePath(dir.filePath(QStringLiteral("none.hbl")));
        rec.setTicketCount(4);
        rec.setQuestionsPerTicket(2);
        rec.setTicketsPerPage(2);
        const QStringList stems{QStringLiteral("Механика"), QStringLiteral("Оптика")};
        rec.setFileCount(2);
        for (int i = 0; i < 2; ++i) {
            const QString path = dir.filePath(QStringLiteral("q%1.txt").arg(i));
            FileFixtures::writeBytes(path, questionLines(stems[i], 6));
            rec.setFile(i, path);
        }
    }
    QString write() {
        const QString path = dir.filePath(QStringLiteral("project.kvb"));
        rec.writeFile(path);
        return path;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ProjectRecord rec;
};

} // namespace

class TestGenerateCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void seededRunsRepeat();
    void demoTemplateGivesHeadsAndFeet();
    void printsIntoPdf();
    void oneFileModeDrawsFromTheFirstFile();
    void failures_data();
    void failures();
    void usageNamesEveryFileMode();
    void infoListsAFileThatCannotBeRead();
    void wordAndOpenDocumentFilesFeedARun();
    void recordIsWrittenWithTheTickets_data();
    void recordIsWrittenWithTheTickets();
    void csvCellsNeverReadAsFormulas();
    void weightsStayOutOfTheTextAndBalanceTheTickets();
    void outputsNeverReplaceTheRunsInputs_data();
    void outputsNeverReplaceTheRunsInputs();
    void aRecordThatCannotBeWrittenLeavesNoTickets_data();
    void aRecordThatCannotBeWrittenLeavesNoTickets();
    void groupsGetFreshQuestionsAndRunsAreMadeAgain();
    void aDamagedHistoryIsToldAndTheRunGoesOn();
};

void TestGenerateCommand::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("output");
    QTest::addColumn<qint64>("seed");
    const QString g = QStringLiteral("--generate");
    const QString o = QStringLiteral("--output");
    const QString s = QStringLiteral("--seed");
    QTest::newRow("plain") << QStringList{g, "p.kvb", o, "t.rtf"} << true << "t.rtf" << qint64(-1);
    QTest::newRow("seed first") << QStringList{g, "p.kvb", s, "42", o, "t.txt"} << true << "t.txt"
                                << qint64(42);
    QTest::newRow("no output") << QStringList{g, "p.kvb"} << false << QString() << qint64(-1);
    QTest::newRow("no project") << QStringList{g, o, "t.rtf"} << false << QString() << qint64(-1);
    QTest::newRow("bad seed") << QStringList{g, "p.kvb", o, "t.rtf", s, "x"} << false << QString()
                              << qint64(-1);
    QTest::newRow("missing value")
        << QStringList{g, "p.kvb", o} << false << QString() << qint64(-1);
    QTest::newRow("pdf") << QStringList{g, "p.kvb", o, "t.pdf"} << true << "t.pdf" << qint64(-1);
    QTest::newRow("record") << QStringList{g, "p.kvb", o, "t.rtf", "--record", "r.csv"} << true
                            << "t.rtf" << qint64(-1);
    QTest::newRow("avoiding records and runs")
        << QStringList{g,       "p.kvb",           o,   "t.rtf",  "--avoid",   "a.csv", "--avoid",
                       "b.csv", "--avoid-history", "2", "--name", "Группа 101"}
        << true << "t.rtf" << qint64(-1);
    QTest::newRow("no runs to avoid") << QStringList{g, "p.kvb", o, "t.rtf", "--avoid-history", "0"}
                                      << false << QString() << qint64(-1);
    QTest::newRow("repeat") << QStringList{g, "p.kvb", o, "t.rtf", "--repeat", "2"} << true
                            << "t.rtf" << qint64(-1);
    QTest::newRow("repeat with a seed")
        << QStringList{g, "p.kvb", o, "t.rtf", "--repeat", "2", s, "4"} << false << QString()
        << qint64(-1);
    QTest::newRow("repeat avoiding")
        << QStringList{g, "p.kvb", o, "t.rtf", "--avoid", "a.csv", "--repeat", "1"} << false
        << QString() << qint64(-1);
    QTest::newRow("record over the tickets")
        << QStringList{g, "p.kvb", o, "t.rtf", "--record", "./t.rtf"} << false << QString()
        << qint64(-1);
}

void TestGenerateCommand::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(QString, output);
    QFETCH(qint64, seed);
    const CommandLine command = CommandLine::parse(arguments);
    QCOMPARE(command.mode == CommandLine::Mode::Generate, valid);
    if (!valid) {
        QCOMPARE(command.mode, CommandLine::Mode::BadUsage);
        QVERIFY(!command.error.isEmpty());
        return;
    }
    QCOMPARE(command.file, QStringLiteral("p.kvb"));
    QCOMPARE(command.output, output);
    QCOMPARE(command.seed.has_value(), seed >= 0);
    if (seed >= 0)
        QCOMPARE(qint64(*command.seed), seed);
    if (arguments.contains(QStringLiteral("--avoid"))) {
        QCOMPARE(command.avoid, (QStringList{"a.csv", "b.csv"}));
        QCOMPARE(command.avoidHistory, 2);
        QCOMPARE(command.name, QStringLiteral("Группа 101"));
    }
}

void TestGenerateCommand::seededRunsRepeat() {
    Project project;
    const QString kvb = project.write();
    QByteArray first;
    for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
        const Outcome outcome =
            ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"),
                             project.path(name), QStringLiteral("--seed"), QStringLiteral("9")});
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
        const QByteArray bytes = FileFixtures::readBytes(project.path(name));
        if (first.isEmpty())
            first = bytes;
        else
            QCOMPARE(bytes, first);
    }
    const QString text = Cp1251::decode(first);
    for (int t = 1; t <= 4; ++t)
        QVERIFY(text.contains(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N %1\r\n").arg(t)));
    QCOMPARE(text.count(QStringLiteral("  1. Механика номер ")), 4);
    QCOMPARE(text.count(QStringLiteral("  2. Оптика номер ")), 4);
    QCOMPARE(text.count(QStringLiteral("Документ составлен и отпечатан")), 2);
}

// A .pdf output gets the tickets' sheets, each page ended by its page mark; a .pdf record is
// printed too, not RTF under a PDF's name.
void TestGenerateCommand::printsIntoPdf() {
    if (!PdfText::available())
        QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
    Project project;
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("tickets.pdf"));
    const QString record = project.path(QStringLiteral("record.pdf"));
    const Outcome outcome = ProgramRun::run(
        {QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
         QStringLiteral("--record"), record, QStringLiteral("--seed"), QStringLiteral("3")});
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QVERIFY(FileFixtures::readBytes(record).startsWith("%PDF-"));
    QVERIFY2(PdfText::pageText(record, 1).contains(QStringLiteral("Ведомость билетов")),
             qPrintable(PdfText::pageText(record, 1)));
    const int pages = PdfText::pageCount(out);
    QVERIFY(pages >= 1);
    const QString first = PdfText::pageText(out, 1);
    QVERIFY2(first.contains(QStringLiteral("БИЛЕТ N 1")), qPrintable(first));
    QVERIFY2(PdfText::pageText(out, pages).contains(QStringLiteral("БИЛЕТ N 4")),
             qPrintable(PdfText::pageText(out, pages)));
}

void TestGenerateCommand::demoTemplateGivesHeadsAndFeet() {
    Project project;
    project.rec.setUsesTemplate(true);
    project.rec.setHidesPageMark(false);
    project.rec.setTemplatePath(TestPaths::sourceDir() +
                                QStringLiteral("/resources/ShablonFile/DEMO.hbl"));
    project.rec.setCaption(QStringLiteral("БИЛЕТ"));
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("tickets.txt"));
    const Outcome outcome =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out});
    QCOMPARE(outcome.exitCode, 0);
    const QStringList lines =
        Cp1251::decode(FileFixtures::readBytes(out)).split(QStringLiteral("\r\n"));
    const qsizetype caption = lines.indexOf(QStringLiteral("БИЛЕТ N 1"));
    QVERIFY2(caption == 3, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY(lines[0].startsWith(QStringLiteral("Муниципальное")));
    QVERIFY(lines[4].startsWith(QStringLiteral("по предмету")));
    QCOMPARE(lines[5], QString());
    QVERIFY(lines[6].startsWith(QStringLiteral("  1. Механика номер ")));
    QVERIFY(lines[7].startsWith(QStringLiteral("  2. Оптика номер ")));
    QCOMPARE(lines[8], QString());
    QVERIFY(lines[9].startsWith(QStringLiteral("Директор школы")));
    QVERIFY(lines[10].startsWith(QStringLiteral("Учитель")));
    QCOMPARE(lines.filter(QStringLiteral("Учитель")).size(), 4);
    QCOMPARE(lines.filter(QStringLiteral("1-----")).size(), 0);
    QVERIFY(lines.contains(QStringLiteral("БИЛЕТ N 4")));
}

// The window selects the first entry when it loads a project; the one-file mode draws from it.
void TestGenerateCommand::oneFileModeDrawsFromTheFirstFile() {
    Project project;
    project.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    project.rec.setTicketCount(3);
    project.rec.setQuestionsPerTicket(2);
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("one.txt"));
    const Outcome outcome =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
                         QStringLiteral("--seed"), QStringLiteral("5")});
    QCOMPARE(outcome.exitCode, 0);
    const QString text = Cp1251::decode(FileFixtures::readBytes(out));
    QCOMPARE(text.count(QStringLiteral("Механика номер ")), 6);
    QCOMPARE(text.count(QStringLiteral("Оптика")), 0);
}

// The message starts the output; "%1" stands for the file it names, by its full path or its name
// alone.
void TestGenerateCommand::failures_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("too few questions")
        << Fault::TooFewQuestions
        << QStringLiteral("В файле «q0.txt» 6 вопросов, а билетов 7: при запрете повторов нужно "
                          "не меньше 7");
    QTest::newRow("missing file") << Fault::MissingFile
                                  << QStringLiteral("Файл «q1.txt» не найден");
    QTest::newRow("missing template")
        << Fault::MissingTemplate << QStringLiteral("Файл шаблона не найден: %1");
    QTest::newRow("template of blank lines")
        << Fault::EmptyTemplate << QStringLiteral("Шаблон пуст: %1");
    // Values the program never writes: the file is no project.
    QTest::newRow("damaged draw mode")
        << Fault::DamagedDrawMode
        << QStringLiteral("Файл «project.kvb» не является файлом проекта или повреждён");
    QTest::newRow("no tickets") << Fault::NoTickets
                                << QStringLiteral("Файл «project.kvb» не является файлом проекта "
                                                  "или повреждён");
    QTest::newRow("one file shorter than the slots")
        << Fault::OneFileShorterThanSlots
        << QStringLiteral("В файле «q0.txt» 6 вопросов, а в билете 7 вопросов: вопросы одним "
                          "файлом берутся из разных частей файла, нужно не меньше 7");
}

void TestGenerateCommand::failures() {
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    Project project;
    project.rec.setTicketCount(3);
    project.rec.setRepeatsForbidden(true);
    QString named;
    QString removed;
    switch (fault) {
    case Fault::TooFewQuestions:
        project.rec.setTicketCount(7);
        break;
    case Fault::MissingFile:
        removed = project.rec.file(1);
        break;
    case Fault::MissingTemplate:
        project.rec.setUsesTemplate(true);
        named = project.rec.templatePath();
        break;
    case Fault::EmptyTemplate:
        named = project.path(QStringLiteral("blank.hbl"));
        FileFixtures::writeBytes(named, "{\\rtf1 \\par  \\par}");
        project.rec.setUsesTemplate(true);
        project.rec.setHidesPageMark(false);
        project.rec.setTemplatePath(named);
        break;
    case Fault::DamagedDrawMode: {
        QByteArray bytes = project.rec.bytes();
        bytes[ProjectRecord::OneAt] = 2;
        project.rec.overwriteStart(bytes);
        break;
    }
    case Fault::NoTickets:
        project.rec.setTicketCount(0);
        break;
    case Fault::OneFileShorterThanSlots:
        project.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
        project.rec.setRepeatsForbidden(false);
        project.rec.setQuestionsPerTicket(7);
        break;
    }
    const QString kvb = project.write();
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(removed));
    const QString out = project.path(QStringLiteral("out.rtf"));
    const Outcome outcome =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out});
    QCOMPARE(outcome.exitCode, 1);
    const QString expected = named.isEmpty() ? message : message.arg(named);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("quorvandel: ") + expected),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(out));
}

void TestGenerateCommand::usageNamesEveryFileMode() {
    const ProgramRun::Result help = ProgramRun::run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const ProgramRun::Result bad = ProgramRun::run({QStringLiteral("--generate")});
    QCOMPARE(bad.exitCode, 2);
    for (const QString& mode :
         {QStringLiteral("--convert ДОКУМЕНТ ВЫХОД"), QStringLiteral("--info ПРОЕКТ.kvb"),
          QStringLiteral("--generate ПРОЕКТ.kvb --output ВЫХОД [--seed N]")}) {
        QVERIFY2(help.out.contains(mode), qPrintable(mode));
        QVERIFY2(bad.err.contains(mode), qPrintable(mode));
    }
}

void TestGenerateCommand::infoListsAFileThatCannotBeRead() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    FileFixtures::writeBytes(good, "one\r\ntwo\r\n");
    const QString broken = dir.filePath(QStringLiteral("broken.vop"));
    FileFixtures::writeBytes(broken, QByteArrayLiteral("\0\1 not a document"));
    ProjectRecord rec;
    rec.createDefaults(dir.path() + u'/');
    rec.setFile(0, broken);
    rec.setFile(1, good);
    rec.setFileCount(2);
    const QString kvb = dir.filePath(QStringLiteral("p.kvb"));
    rec.writeFile(kvb);

    const ProgramRun::Result r = ProgramRun::run({QStringLiteral("--info"), kvb});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.endsWith(QStringLiteral("broken.vop\t0\tне читается: Сбой при Load Stream\n"
                                           "good.txt\t2\n")),
             qPrintable(r.out));
}

namespace {

// What Python's standard modules make of a file: a script of `python3 -c` run on the path, its
// output parsed as JSON.
QJsonDocument pythonReads(const QString& script, const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

// The rows of a CSV file as Python's csv module reads them.
QJsonArray csvRows(const QString& path) {
    return pythonReads(QStringLiteral("import csv, json, sys\n"
                                      "with open(sys.argv[1], encoding='utf-8-sig', newline='') "
                                      "as f:\n"
                                      "    print(json.dumps(list(csv.reader(f))))"),
                       path)
        .array();
}

// The question lines of each ticket of a plain-text output: (ticket, slot, text).
QList<QStringList> ticketRows(const QString& text) {
    QList<QStringList> rows;
    int ticket = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const qsizetype n = line.indexOf(QStringLiteral(" N "));
        if (n >= 0) {
            ticket = line.mid(n + 3).toInt();
        } else if (line.startsWith(QLatin1String("  ")) && line.contains(QLatin1String(". "))) {
            const qsizetype dot = line.indexOf(QLatin1String(". "));
            rows << QStringList{QString::number(ticket), line.mid(2, dot - 2), line.mid(dot + 2)};
        }
    }
    return rows;
}

} // namespace

// Questions kept in Word and in OpenDocument are drawn like those of a question file; a table
// row is one question.
void TestGenerateCommand::wordAndOpenDocumentFilesFeedARun() {
    Project project;
    const QString word = project.path(QStringLiteral("Механика.docx"));
    FileFixtures::writeBytes(
        word, wordDocument(QStringLiteral(
                  "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                  "</w:pPr><w:r><w:t>Закон Гука</w:t></w:r></w:p>"
                  "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Сила</w:t></w:r></w:p></w:tc>"
                  "<w:tc><w:p><w:r><w:t>трения</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
                  "<w:p><w:r><w:t>Импульс тела</w:t></w:r></w:p>")));
    const QString odt = project.path(QStringLiteral("Оптика.odt"));
    FileFixtures::writeBytes(
        odt, openDocument(QStringLiteral("<text:list><text:list-item><text:p>Линза</text:p>"
                                         "</text:list-item><text:list-item><text:p>Призма</text:p>"
                                         "</text:list-item></text:list>")));
    const QString vop = project.path(QStringLiteral("Акустика.vop"));
    FileFixtures::writeBytes(vop, "{\\rtf1\\ansi Echo\\par Tone\\par}");
    project.rec.setFileCount(3);
    project.rec.setFile(0, word);
    project.rec.setFile(1, odt);
    project.rec.setFile(2, vop);
    project.rec.setQuestionsPerTicket(3);
    project.rec.setTicketCount(2);
    const QString kvb = project.write();

    const ProgramRun::Result info = ProgramRun::run({QStringLiteral("--info"), kvb});
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(
        info.out.endsWith(QStringLiteral("Механика.docx\t3\nОптика.odt\t2\nАкустика.vop\t2\n")),
        qPrintable(info.out));

    const QString out = project.path(QStringLiteral("t.txt"));
    const ProgramRun::Result run =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
                         QStringLiteral("--seed"), QStringLiteral("3")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QList<QStringList> rows = ticketRows(Cp1251::decode(FileFixtures::readBytes(out)));
    QCOMPARE(rows.size(), 6);
    const QStringList fromWord{QStringLiteral("Закон Гука"), QStringLiteral("Сила\tтрения"),
                               QStringLiteral("Импульс тела")};
    const QStringList fromOdt{QStringLiteral("Линза"), QStringLiteral("Призма")};
    const QStringList fromVop{QStringLiteral("Echo"), QStringLiteral("Tone")};
    for (const QStringList& row : rows) {
        const QStringList& from = row[1] == u'1' ? fromWord : row[1] == u'2' ? fromOdt : fromVop;
        QVERIFY2(from.contains(row[2]), qPrintable(row.join(u'|')));
    }
}

void TestGenerateCommand::recordIsWrittenWithTheTickets_data() {
    QTest::addColumn<QString>("recordName");
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<bool>("withTemplate");
    QTest::newRow("csv") << "record.csv" << false << false;
    QTest::newRow("csv, one file") << "record.csv" << true << false;
    QTest::newRow("csv, template") << "record.csv" << false << true;
    QTest::newRow("rtf") << "record.rtf" << false << false;
    QTest::newRow("odt") << "record.odt" << false << false;
    QTest::newRow("docx") << "record.docx" << false << false;
}

// The record names exactly the questions the tickets got: the CSV, read by Python's csv module,
// row by row against the tickets parsed from the output; the documents hold it as tables.
void TestGenerateCommand::recordIsWrittenWithTheTickets() {
    QFETCH(QString, recordName);
    QFETCH(bool, oneFile);
    QFETCH(bool, withTemplate);
    Project project;
    project.rec.setRepeatsForbidden(false);
    project.rec.setTicketCount(5);
    if (oneFile)
        project.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    if (withTemplate) {
        project.rec.setUsesTemplate(true);
        project.rec.setTemplatePath(TestPaths::sourceDir() +
                                    QStringLiteral("/resources/ShablonFile/DEMO.hbl"));
    }
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("tickets.txt"));
    const QString record = project.path(recordName);
    const Outcome outcome = ProgramRun::run(
        {QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
         QStringLiteral("--record"), record, QStringLiteral("--seed"), QStringLiteral("4")});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    const QList<QStringList> tickets = ticketRows(Cp1251::decode(FileFixtures::readBytes(out)));
    QCOMPARE(tickets.size(), 10);

    if (recordName.endsWith(QLatin1String(".csv"))) {
        QVERIFY(FileFixtures::readBytes(record).startsWith("\xEF\xBB\xBF"));
        const QJsonArray rows = csvRows(record);
        QCOMPARE(rows.size(), tickets.size() + 1);
        QCOMPARE(rows[0].toArray().at(0).toString(), QStringLiteral("Билет"));
        for (int i = 0; i < tickets.size(); ++i) {
            const QJsonArray row = rows[i + 1].toArray();
            QCOMPARE(row.size(), 6);
            QCOMPARE(row[5].toString(), QStringLiteral("1"));
            QCOMPARE(row[0].toString(), tickets[i][0]);
            QCOMPARE(row[1].toString(), tickets[i][1]);
            const int file = oneFile ? 0 : row[1].toString().toInt() - 1;
            QCOMPARE(row[2].toString(), QStringLiteral("q%1.txt").arg(file));
            QCOMPARE(row[4].toString(), tickets[i][2]);
            // The questions are "N. stem номер N": the number in the file is in the text.
            QVERIFY(row[4].toString().endsWith(QStringLiteral(" номер ") + row[3].toString()));
        }
    } else if (recordName.endsWith(QLatin1String(".odt"))) {
        const QJsonArray parts =
            pythonReads(QStringLiteral("import json, sys, zipfile\n"
                                       "z = zipfile.ZipFile(sys.argv[1])\n"
                                       "print(json.dumps([z.read('mimetype').decode(), "
                                       "z.read('content.xml').decode()]))"),
                        record)
                .array();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].toString(), QStringLiteral("application/vnd.oasis.opendocument.text"));
        const QString content = parts[1].toString();
        QCOMPARE(content.count(QStringLiteral("<table:table ")), 3);
        QVERIFY(content.contains(QStringLiteral("Ведомость билетов")));
        for (const QStringList& ticket : tickets)
            QVERIFY2(content.contains(ticket[2]), qPrintable(ticket[2]));
    } else if (recordName.endsWith(QLatin1String(".docx"))) {
        QTextDocument document;
        DocumentIo::load(record, document);
        QCOMPARE(document.rootFrame()->childFrames().size(), 3);
        const QString text = documentText(document);
        QVERIFY(text.contains(QStringLiteral("Ведомость билетов")));
        for (const QStringList& ticket : tickets)
            QVERIFY2(text.contains(ticket[2]), qPrintable(ticket[2]));
    } else {
        // Rows: a header and the tickets' questions; then each of the 12 questions in one of
        // the two other tables, each with its header.
        const QByteArray rtf = FileFixtures::readBytes(record);
        QCOMPARE(rtf.count("\\trowd"), tickets.size() + 1 + 12 + 2);
        QCOMPARE(rtf.count("\\row"), tickets.size() + 1 + 12 + 2);
    }
}

// A spreadsheet opening the CSV would run a cell that begins as a formula; the tickets and the
// document record keep the text as the file has it.
void TestGenerateCommand::csvCellsNeverReadAsFormulas() {
    Project project;
    const QStringList questions = {
        QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("+7 (900) 000-00-00"),
        QStringLiteral("-5 по Цельсию"),      QStringLiteral("@SUM(A1:A2)"),
        QStringLiteral("Обычный вопрос"),     QStringLiteral("Ещё = не формула")};
    const QString file = project.path(QStringLiteral("\t=формулы.txt"));
    FileFixtures::writeBytes(
        file,
        Cp1251::encode(questions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).bytes);
    project.rec.setFileCount(1);
    project.rec.setFile(0, file);
    project.rec.setTicketCount(6);
    project.rec.setQuestionsPerTicket(1);
    project.rec.setRepeatsForbidden(true);
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("tickets.txt"));
    const QString csv = project.path(QStringLiteral("record.csv"));
    const QString document = project.path(QStringLiteral("record.txt"));
    for (const QString& record : {csv, document}) {
        const Outcome outcome =
            ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
                             QStringLiteral("--record"), record});
        QCOMPARE(outcome.exitCode, 0);
    }
    const QJsonArray rows = csvRows(csv);
    QCOMPARE(rows.size(), 7);
    const QString tickets = Cp1251::decode(FileFixtures::readBytes(out));
    const QString report = Cp1251::decode(FileFixtures::readBytes(document));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        QCOMPARE(row[2].toString(), QStringLiteral("'\t=формулы.txt"));
        const QString text = row[4].toString();
        const QString question = text.startsWith(u'\'') ? text.mid(1) : text;
        QVERIFY2(questions.contains(question), qPrintable(text));
        QCOMPARE(text.startsWith(u'\''), QStringLiteral("=+-@").contains(question.front()));
        QVERIFY2(tickets.contains(QStringLiteral(". ") + question + QStringLiteral("\r\n")),
                 qPrintable(question));
        QVERIFY2(report.contains(question) && !report.contains(u'\'' + question),
                 qPrintable(question));
    }
}

void TestGenerateCommand::outputsNeverReplaceTheRunsInputs_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("message"); // %1: the file that is refused
    const QString tickets = QStringLiteral("Нельзя записать билеты в файл %1: это ");
    const QString record = QStringLiteral("Нельзя записать ведомость в файл %1: это ");
    QTest::newRow("tickets over the project")
        << "project.kvb" << QString() << tickets + QStringLiteral("файл проекта.");
    QTest::newRow("tickets over a question file")
        << "q1.txt" << QString() << tickets + QStringLiteral("файл вопросов проекта.");
    QTest::newRow("tickets over the template")
        << "template.hbl" << QString() << tickets + QStringLiteral("шаблон проекта.");
    QTest::newRow("tickets through a link to the project")
        << "link to project.rtf" << QString() << tickets + QStringLiteral("файл проекта.");
    QTest::newRow("record over a question file, by another path")
        << "out.rtf"
        << "sub/../q0.txt" << record + QStringLiteral("файл вопросов проекта.");
    QTest::newRow("record through a link to a question file")
        << "out.rtf"
        << "link to q1.csv" << record + QStringLiteral("файл вопросов проекта.");
    QTest::newRow("record over the tickets, through a link")
        << "out.rtf"
        << "link to out.rtf"
        << QStringLiteral("Нельзя записать билеты и ведомость в один файл %1.");
    QTest::newRow("record over the tickets yet to be made, through a folder's link")
        << "out.rtf"
        << "linked folder/out.rtf"
        << QStringLiteral("Нельзя записать билеты и ведомость в один файл %1.");
}

// Every input stays as it was, and nothing is written.
void TestGenerateCommand::outputsNeverReplaceTheRunsInputs() {
#ifndef Q_OS_UNIX
    QSKIP("symbolic links");
#else
    QFETCH(QString, output);
    QFETCH(QString, record);
    QFETCH(QString, message);
    Project project;
    const QString templatePath = project.path(QStringLiteral("template.hbl"));
    FileFixtures::writeBytes(templatePath, "{\\rtf1 Шаблон\\par}");
    project.rec.setTemplatePath(templatePath);
    const QString kvb = project.write();
    QVERIFY(QDir(project.dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(kvb, project.path(QStringLiteral("link to project.rtf"))));
    QVERIFY(QFile::link(project.path(QStringLiteral("q1.txt")),
                        project.path(QStringLiteral("link to q1.csv"))));
    QVERIFY(QFile::link(project.path(QStringLiteral("out.rtf")),
                        project.path(QStringLiteral("link to out.rtf"))));
    QVERIFY(QFile::link(project.dir.path(), project.path(QStringLiteral("linked folder"))));
    const QStringList inputs = {kvb, project.rec.file(0), project.rec.file(1), templatePath};
    QList<QByteArray> before;
    for (const QString& input : inputs)
        before << FileFixtures::readBytes(input);

    QStringList arguments = {QStringLiteral("--generate"), kvb, QStringLiteral("--output"),
                             project.path(output)};
    if (!record.isEmpty())
        arguments << QStringLiteral("--record") << project.path(record);
    const Outcome outcome = ProgramRun::run(arguments);
    QCOMPARE(outcome.exitCode, 1);
    const bool outputNamed = record.isEmpty() || message.contains(QStringLiteral("один файл"));
    const QString named = project.path(outputNamed ? output : record);
    QCOMPARE(outcome.err, QStringLiteral("quorvandel: ") + message.arg(named) + u'\n');
    for (qsizetype i = 0; i < inputs.size(); ++i)
        QCOMPARE(FileFixtures::readBytes(inputs[i]), before[i]);
    QVERIFY(!QFile::exists(project.path(QStringLiteral("out.rtf"))));
    // The four inputs and the three links.
    QCOMPARE(QDir(project.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
             7);
#endif
}

void TestGenerateCommand::aRecordThatCannotBeWrittenLeavesNoTickets_data() {
    QTest::addColumn<QString>("tickets");
    QTest::addColumn<QString>("record");
    QTest::newRow("record in a missing folder") << "tickets.rtf"
                                                << "missing/record.csv";
    QTest::newRow("record where a folder is") << "tickets.odt"
                                              << "folder";
    QTest::newRow("Word record under a file") << "tickets.txt"
                                              << "q0.txt/record.docx";
    QTest::newRow("PDF tickets, record in a missing folder") << "tickets.pdf"
                                                             << "missing/r.rtf";
}

// The tickets are not left without their record, and tickets written before stay as they were.
void TestGenerateCommand::aRecordThatCannotBeWrittenLeavesNoTickets() {
    QFETCH(QString, tickets);
    QFETCH(QString, record);
    Project project;
    const QString kvb = project.write();
    QVERIFY(QDir(project.dir.path()).mkdir(QStringLiteral("folder")));
    const QString out = project.path(tickets);
    const QStringList arguments = {QStringLiteral("--generate"), kvb,
                                   QStringLiteral("--output"),   out,
                                   QStringLiteral("--record"),   project.path(record)};
    Outcome outcome = ProgramRun::run(arguments);
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(!outcome.err.isEmpty(), qPrintable(outcome.err));
    QVERIFY(!QFile::exists(out));

    FileFixtures::writeBytes(out, "earlier tickets");
    outcome = ProgramRun::run(arguments);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(FileFixtures::readBytes(out), QByteArray("earlier tickets"));
    // No draft is left beside either.
    QCOMPARE(QDir(project.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

namespace {

// The questions the tickets of a plain-text output hold, as "Механика номер 3".
QSet<QString> questionsIn(const QString& path) {
    static const QRegularExpression question(QStringLiteral("(Механика|Оптика) номер \\d+"));
    QSet<QString> found;
    auto matches = question.globalMatch(Cp1251::decode(FileFixtures::readBytes(path)));
    while (matches.hasNext())
        found.insert(matches.next().captured());
    return found;
}

} // namespace

// The loop of a teacher with several groups: each run joins the project's history; the next one
// avoiding it shares no question with it while the files hold enough, and one avoiding both still
// runs, telling its repeats; every run is made again byte for byte, until a file changes.
void TestGenerateCommand::groupsGetFreshQuestionsAndRunsAreMadeAgain() {
    Project project;
    project.rec.setRepeatsForbidden(true);
    const QStringList stems{QStringLiteral("Механика"), QStringLiteral("Оптика")};
    for (int i = 0; i < 2; ++i)
        FileFixtures::writeBytes(project.rec.file(i), questionLines(stems[i], 8));
    const QString kvb = project.write();
    const QByteArray projectBytes = FileFixtures::readBytes(kvb);
    const auto generate = [&](const QString& out, const QStringList& more) {
        return ProgramRun::run(QStringList{QStringLiteral("--generate"), kvb,
                                           QStringLiteral("--output"), project.path(out)} +
                               more);
    };

    Outcome outcome =
        generate(QStringLiteral("group1.txt"),
                 {QStringLiteral("--name"), QStringLiteral("Группа 1"), QStringLiteral("--record"),
                  project.path(QStringLiteral("g1.csv"))});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.out.isEmpty(), qPrintable(outcome.out));
    outcome = generate(QStringLiteral("group2.txt"),
                       {QStringLiteral("--avoid-history"), QStringLiteral("1")});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, QStringLiteral("Повторов из прошлых запусков: 0\n"));
    const QSet<QString> first = questionsIn(project.path(QStringLiteral("group1.txt")));
    const QSet<QString> second = questionsIn(project.path(QStringLiteral("group2.txt")));
    QCOMPARE(first.size(), 8);
    QCOMPARE(second.size(), 8);
    QVERIFY(!first.intersects(second));

    // All 16 questions are taken: the third group gets repeats, and the record says so.
    const QString record = project.path(QStringLiteral("g3.csv"));
    outcome = generate(QStringLiteral("group3.txt"),
                       {QStringLiteral("--avoid"), project.path(QStringLiteral("g1.csv")),
                        QStringLiteral("--avoid-history"), QStringLiteral("1"),
                        QStringLiteral("--record"), record});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, QStringLiteral("Повторов из прошлых запусков: 8\n"));
    const QString csv = QString::fromUtf8(FileFixtures::readBytes(record));
    QVERIFY(csv.section(QStringLiteral("\r\n"), 0, 0).endsWith(QStringLiteral(",Вес,Повтор")));
    QCOMPARE(csv.count(QStringLiteral(",да\r\n")), 8);

    QCOMPARE(FileFixtures::readBytes(kvb), projectBytes);
    for (const auto& [which, original] : {std::pair{QStringLiteral("Группа 1"), "group1.txt"},
                                          {QStringLiteral("2"), "group2.txt"},
                                          {QStringLiteral("3"), "group3.txt"}}) {
        outcome = generate(QStringLiteral("again.txt"), {QStringLiteral("--repeat"), which});
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(FileFixtures::readBytes(project.path(QStringLiteral("again.txt"))),
                 FileFixtures::readBytes(project.path(QLatin1String(original))));
    }

    FileFixtures::writeBytes(project.rec.file(1), questionLines(QStringLiteral("Оптика"), 9));
    outcome =
        generate(QStringLiteral("changed.txt"), {QStringLiteral("--repeat"), QStringLiteral("1")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("«q1.txt» изменён")), qPrintable(outcome.err));
    QVERIFY(!outcome.err.contains(QStringLiteral("q0.txt")));
    QVERIFY(!QFile::exists(project.path(QStringLiteral("changed.txt"))));
    outcome =
        generate(QStringLiteral("changed.txt"), {QStringLiteral("--repeat"), QStringLiteral("5")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("от 1 до 3")), qPrintable(outcome.err));
}

void TestGenerateCommand::aDamagedHistoryIsToldAndTheRunGoesOn() {
    Project project;
    const QString kvb = project.write();
    const QString history = kvb + QStringLiteral(".history.json");
    FileFixtures::writeBytes(history, "{\"runs\": [1, 2");
    const Outcome outcome =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"),
                         project.path(QStringLiteral("t.txt")), QStringLiteral("--avoid-history"),
                         QStringLiteral("3")});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err.count(QStringLiteral("повреждён")), 1);
    QVERIFY(QFile::exists(project.path(QStringLiteral("t.txt"))));
    QCOMPARE(FileFixtures::readBytes(history + QStringLiteral(".damaged")),
             QByteArray("{\"runs\": [1, 2"));
    QVERIFY(FileFixtures::readBytes(history).contains("\"runs\""));
}

// A question's weight mark is no part of it: the tickets and the record's text never show it, the
// CSV gives the weight in its own column. --balance makes the tickets' totals no further apart
// than the plain draw does with the same seed, and the record tells them.
void TestGenerateCommand::weightsStayOutOfTheTextAndBalanceTheTickets() {
    Project project;
    const auto weightOf = [](int file, int question) {
        return 1 + (question * (file + 4)) % 9;
    };
    for (int file = 0; file < 2; ++file) {
        QStringList lines;
        for (int question = 1; question <= 12; ++question) {
            lines << QStringLiteral("%1. Вопрос %2-%1 {%3}")
                         .arg(question)
                         .arg(file)
                         .arg(weightOf(file, question));
        }
        FileFixtures::writeBytes(
            project.path(QStringLiteral("q%1.txt").arg(file)),
            Cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).bytes);
    }
    project.rec.setTicketCount(8);
    project.rec.setRepeatsForbidden(true);
    const QString kvb = project.write();
    const QString out = project.path(QStringLiteral("tickets.txt"));
    const QString csv = project.path(QStringLiteral("record.csv"));
    const QString document = project.path(QStringLiteral("record.txt"));
    const auto spreadOf = [&](bool balance) {
        QStringList arguments{
            QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
            QStringLiteral("--record"),   csv, QStringLiteral("--seed"),   QStringLiteral("11")};
        if (balance)
            arguments << QStringLiteral("--balance");
        const Outcome outcome = ProgramRun::run(arguments);
        if (outcome.exitCode != 0)
            return -1;
        const QJsonArray rows = csvRows(csv);
        QMap<int, int> totals;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QJsonArray row = rows[i].toArray();
            const QString text = row[4].toString();
            const int file = row[1].toString().toInt() - 1;
            const int question = row[3].toString().toInt();
            if (text != QStringLiteral("Вопрос %1-%2").arg(file).arg(question) ||
                row[5].toString().toInt() != weightOf(file, question))
                return -1;
            totals[row[0].toString().toInt()] += weightOf(file, question);
        }
        const QList<int> values = totals.values();
        return *std::max_element(values.begin(), values.end()) -
               *std::min_element(values.begin(), values.end());
    };
    const int plain = spreadOf(false);
    const int balanced = spreadOf(true);
    QVERIFY(plain > 0);
    QVERIFY(balanced >= 0);
    QVERIFY2(balanced < plain,
             qPrintable(QStringLiteral("%1 against %2").arg(balanced).arg(plain)));
    const QString tickets = Cp1251::decode(FileFixtures::readBytes(out));
    QVERIFY(!tickets.contains(u'{'));
    QCOMPARE(ticketRows(tickets).size(), 16);

    const Outcome outcome =
        ProgramRun::run({QStringLiteral("--generate"), kvb, QStringLiteral("--output"), out,
                         QStringLiteral("--record"), document, QStringLiteral("--balance")});
    QCOMPARE(outcome.exitCode, 0);
    const QString report = Cp1251::decode(FileFixtures::readBytes(document));
    QVERIFY(!report.contains(u'{'));
    QVERIFY2(report.contains(QStringLiteral("Сложность билетов: от ")) &&
                 report.contains(QStringLiteral("(билеты уравнены по сложности)")),
             qPrintable(report.left(400)));
    // The run tells the same totals as the record.
    const QString told = outcome.out.trimmed();
    QVERIFY2(told.startsWith(QStringLiteral("Сложность билетов: от ")) && report.contains(told),
             qPrintable(outcome.out));
}

QTEST_APPLESS_MAIN(TestGenerateCommand)
#include "tst_generatecommand.moc"
