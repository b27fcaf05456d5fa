// The history of a project's runs: kept beside the project and following it, told once when
// damaged, the questions of a CSV record read back, a run made again byte for byte, and a file
// changed since named.
#include "generator/AvoidedQuestions.h"
#include "generator/HistoryRuns.h"
#include "generator/RunObserver.h"
#include "generator/RunRecord.h"
#include "generator/RunRecordReport.h"
#include "generator/TicketComposer.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectModel.h"
#include "project/ProjectRecord.h"
#include "project/RunHistory.h"
#include "support/FileFixtures.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"
#include "text/plain/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimeZone>

#include <set>

using namespace Quorvandel;

namespace {

struct Messages : RunObserver {
    QStringList texts;
    void message(const QString& text) override { texts << text; }
};

// A project of three plain-text files of eight questions each in a temporary folder; three
// tickets of three questions, repeats forbidden.
class Project {
public:
    Project() {
        rec.createDefaults(dir.path() + u'/');
        rec.setUsesTemplate(false);
        rec.setTemplatePath(QString());
        rec.setTicketCount(3);
        rec.setQuestionsPerTicket(3);
        rec.setRepeatsForbidden(true);
        rec.setFileCount(3);
        for (int i = 0; i < 3; ++i) {
            rec.setFile(i, dir.filePath(QStringLiteral("q%1.txt").arg(i)));
            writeQuestions(i, QStringLiteral("Тема %1").arg(i));
        }
    }
    void writeQuestions(int file, const QString& stem) const {
        QStringList lines;
        for (int q = 1; q <= 8; ++q)
            lines << QStringLiteral("%1. %2, вопрос %1").arg(q).arg(stem);
        FileFixtures::writeBytes(rec.file(file),
                                 Cp1251::encode(lines.join(QStringLiteral("\r\n"))).bytes);
    }
    // A run of the project into `document`, noted as the history notes it.
    HistoryRun run(QTextDocument& document, const AvoidedQuestions* avoided = nullptr) const {
        QTextDocument templateDocument;
        TicketTemplate ticketTemplate(templateDocument);
        DocumentDefaults::apply(document);
        RunRecord record;
        Messages messages;
        const TicketComposer composer{rec,     ticketTemplate, {},     std::nullopt,
                                      &record, false,          avoided};
        if (!composer.compose(document, messages, 0) || !messages.texts.isEmpty())
            qFatal("the run failed: %s", qPrintable(messages.texts.join(u' ')));
        return HistoryRuns::entryOf(record, rec, 0, avoided);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ProjectRecord rec;
};

HistoryRun sampleRun() {
    HistoryRun run;
    run.name = QStringLiteral("Группа 101");
    run.date = QDateTime(QDate(2026, 12, 18), QTime(10, 15, 30, 250), QTimeZone::utc());
    run.seed = 18'446'744'073'709'551'557ull; // beyond what a JSON number holds exactly
    run.balanced = true;
    run.avoided = true;
    run.selectedFile = 1;
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/program/"));
    run.project = rec.bytes();
    run.files = {{QStringLiteral("/уроки/Физика.vop"), "ab12"}, {QStringLiteral("/x.txt"), ""}};
    run.ticketTemplate = {QStringLiteral("/program/Шаблон.hbl"), "cd34"};
    run.plan = {{1, 1, 0, 3, QStringLiteral("Закон \"Ома\",\nи его следствия")},
                {1, 2, 1, 7, QStringLiteral("=формула")}};
    run.avoiding = {{QStringLiteral("Физика.vop"), QStringLiteral("Закон Гука")}};
    return run;
}

std::set<QString> questionsOf(const HistoryRun& run) {
    std::set<QString> texts;
    for (const HistoryRun::Placement& placement : run.plan)
        texts.insert(placement.text);
    return texts;
}

} // namespace

class TestRunHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripsBesideTheProject();
    void aDamagedHistoryIsToldAndPutAside_data();
    void aDamagedHistoryIsToldAndPutAside();
    void theHistoryFollowsTheProjectAndLeavesItsFileAlone();
    void aCsvRecordGivesItsQuestionsBack();
    void aFileThatIsNoRecordIsRefused();
    void aRunIsMadeAgainByteForByte();
    void aChangedFileIsNamed();
};

void TestRunHistory::roundTripsBesideTheProject() {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Проект.kvb"));
    RunHistory history;
    history.append(sampleRun());
    HistoryRun second = sampleRun();
    second.name.clear();
    second.ticketTemplate = {};
    history.append(second);
    history.write(project);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Проект.kvb.history.json"))));
    QVERIFY(!QFile::exists(project));
    RunHistory reread;
    reread.read(project);
    QVERIFY(reread == history);
    QCOMPARE(reread.runs().at(0).seed, sampleRun().seed);
    QCOMPARE(reread.runs().at(0).tickets(), 1);
}

void TestRunHistory::aDamagedHistoryIsToldAndPutAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{\"runs\": [");
    QTest::newRow("no list of runs") << QByteArray("{\"runs\": 5}");
    RunHistory history;
    history.append(sampleRun());
    const QByteArray sound = history.toJson();
    QByteArray badSeed = sound;
    badSeed.replace("\"18446744073709551557\"", "\"много\"");
    QTest::newRow("seed not a number") << badSeed;
    QByteArray badFile = sound;
    badFile.replace("\"file\": 1", "\"file\": 9");
    QTest::newRow("question of no file") << badFile;
    QByteArray shortProject = sound;
    shortProject.replace("\"project\": \"", "\"project\": \"AAAA");
    QTest::newRow("project of another size") << shortProject;
}

// Told once, as the project is read; the runs go on without it, and the first run noted puts it
// aside whole.
void TestRunHistory::aDamagedHistoryIsToldAndPutAside() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.kvb"));
    const QString path = RunHistory::historyPath(project);
    FileFixtures::writeBytes(path, bytes);
    RunHistory history;
    try {
        history.read(project);
        QFAIL("a damaged history was read");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), RunHistory::damagedText(path));
    }
    QVERIFY(history.isEmpty());
    history.write(project);
    QCOMPARE(FileFixtures::readBytes(path), bytes);
    history.append(sampleRun());
    history.write(project);
    QCOMPARE(FileFixtures::readBytes(path + QStringLiteral(".damaged")), bytes);
    RunHistory reread;
    reread.read(project);
    QCOMPARE(reread.runs().size(), 1);
}

// A run of an untitled project is kept until the project is saved; Save As takes the history to
// the new name; the project file is the same bytes with a history as without.
void TestRunHistory::theHistoryFollowsTheProjectAndLeavesItsFileAlone() {
    QTemporaryDir dir;
    ProjectModel model(dir.path() + u'/');
    ProjectModel plain(dir.path() + u'/');
    model.editHistory([](RunHistory& history) { history.append(sampleRun()); });
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    const QString first = dir.filePath(QStringLiteral("a.kvb"));
    model.writeFile(first);
    QVERIFY(QFile::exists(RunHistory::historyPath(first)));
    QVERIFY(!model.isModified());

    model.editHistory([](RunHistory& history) { history.setName(0, QStringLiteral("Группа 2")); });
    QVERIFY(!model.isModified());
    const QString second = dir.filePath(QStringLiteral("b.kvb"));
    model.writeFile(second);
    RunHistory moved;
    moved.read(second);
    QCOMPARE(moved.runs().size(), 1);
    QCOMPARE(moved.runs().first().name, QStringLiteral("Группа 2"));

    const QString without = dir.filePath(QStringLiteral("c.kvb"));
    plain.writeFile(without);
    QCOMPARE(FileFixtures::readBytes(second), FileFixtures::readBytes(without));
    QVERIFY(!QFile::exists(RunHistory::historyPath(without)));
}

// Texts a spreadsheet would take for a formula, with commas, quotes, line breaks or a picture
// come back from the CSV as the record wrote them.
void TestRunHistory::aCsvRecordGivesItsQuestionsBack() {
    const QStringList texts{QStringLiteral("=СУММ(1;2)"),
                            QStringLiteral("Закон Ома, опыт"),
                            QStringLiteral("\"Кавычки\""),
                            QStringLiteral("Две") + QChar::LineSeparator + QStringLiteral("строки"),
                            QStringLiteral("Рисунок ") + QChar(QChar::ObjectReplacementCharacter),
                            QStringLiteral("-5 градусов")};
    RunRecord record;
    record.setFiles({QStringLiteral("/a/Физика.vop"), QStringLiteral("/b/+Химия.txt")});
    record.avoiding = true;
    for (int i = 0; i < texts.size(); ++i)
        record.place({i + 1, 1, i % 2, i + 1, texts[i], 1, i == 0});
    const AvoidedQuestions read =
        AvoidedQuestions::fromCsv(RunRecordReport::toCsv(record), QStringLiteral("r.csv"));
    QCOMPARE(read.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(read.contains(record.fileName(i % 2), texts[i]), qPrintable(texts[i]));
    QVERIFY(!read.contains(QStringLiteral("Физика.vop"), QStringLiteral("Закон Ома")));
    QVERIFY(!read.contains(QStringLiteral("Химия.vop"), texts[1]));
    // The document tells the repeats of a run that avoided earlier ones.
    QTextDocument document;
    RunRecordReport::write(record, document);
    QVERIFY(document.toPlainText().contains(QStringLiteral("Повторов из прошлых запусков: 1\n")));
}

void TestRunHistory::aFileThatIsNoRecordIsRefused() {
    for (const QByteArray& bytes :
         {QByteArray("Билет,Вопрос\r\n1,2\r\n"), QByteArray("\"open"), QByteArray()}) {
        try {
            AvoidedQuestions::fromCsv(bytes, QStringLiteral("r.csv"));
            QFAIL(bytes.constData());
        } catch (const UserError& error) {
            QVERIFY(error.text().contains(QStringLiteral("«r.csv»")));
        }
    }
}

// A run seeded from the clock, and one that avoided it, each made again from the history: the
// same document, byte for byte; the second shares no question with the first (24 questions, 9
// a run).
void TestRunHistory::aRunIsMadeAgainByteForByte() {
    Project project;
    QTextDocument first;
    const HistoryRun firstRun = project.run(first);
    AvoidedQuestions avoided;
    avoided.addRun(firstRun);
    QTextDocument second;
    const HistoryRun secondRun = project.run(second, &avoided);
    QCOMPARE(secondRun.avoiding.size(), 9);
    std::set<QString> shared;
    const std::set<QString> a = questionsOf(firstRun);
    const std::set<QString> b = questionsOf(secondRun);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                          std::inserter(shared, shared.begin()));
    QVERIFY(shared.empty());

    const QString rtf = project.path(QStringLiteral("tickets.rtf"));
    for (const auto& [run, document] : {std::pair{&firstRun, &first}, {&secondRun, &second}}) {
        QVERIFY(HistoryRuns::cannotRepeatText(*run, 0).isEmpty());
        QTextDocument again;
        DocumentDefaults::apply(again);
        Messages messages;
        RunRecord record;
        QVERIFY(HistoryRuns::repeat(*run, again, messages, &record));
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(record.seed, std::optional<quint64>(run->seed));
        QCOMPARE(DocumentIo::encode(rtf, again), DocumentIo::encode(rtf, *document));
    }
}

void TestRunHistory::aChangedFileIsNamed() {
    Project project;
    QTextDocument document;
    HistoryRun run = project.run(document);
    run.name = QStringLiteral("Группа 7");
    project.writeQuestions(1, QStringLiteral("Другая тема"));
    QVERIFY(QFile::remove(project.rec.file(2)));
    const QString text = HistoryRuns::cannotRepeatText(run, 0);
    QVERIFY2(text.contains(QStringLiteral("«Группа 7»")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("q0.txt")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("«q1.txt» изменён")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("«q2.txt» не найден")), qPrintable(text));
}

QTEST_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
