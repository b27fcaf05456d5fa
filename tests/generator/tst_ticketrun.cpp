#include "generator/RandomSource.h"
#include "generator/RunObserver.h"
#include "generator/RunRecord.h"
#include "generator/RunSize.h"
#include "generator/RunSources.h"
#include "generator/TicketLayout.h"
#include "generator/TicketRun.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "support/DocumentLines.h"
#include "text/DocumentPictures.h"
#include "text/FormattedLines.h"
#include "text/PageMark.h"
#include "text/QuestionFile.h"
#include "text/rtf/RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

using namespace Quorvandel;

namespace {

// Question files kept in memory: a path maps to its lines.
struct FakeFiles {
    QMap<QString, QStringList> files;
    QStringList loads;

    TicketRun::QuestionLoader loader() {
        return [this](FormattedLines& lines, const QString& path) {
            loads << path;
            if (path.endsWith(QLatin1String(".bad")))
                throw UserError(QStringLiteral("Сбой при Load Stream"));
            if (!files.contains(path))
                return false;
            setPlainLines(lines, files.value(path));
            return true;
        };
    }
};

struct RecordingObserver : RunObserver {
    QStringList events;
    QStringList messages;
    QList<int> percents;
    RunSummary summary{-1, -1};

    void progressStarted() override { events << QStringLiteral("start"); }
    void ticketBegun(int percent) override { percents << percent; }
    void progressEnded() override { events << QStringLiteral("end"); }
    void message(const QString& text) override {
        messages << text;
        events << QStringLiteral("message");
    }
    void finished(const RunSummary& s) override {
        summary = s;
        events << QStringLiteral("finished");
    }
};

QStringList numbered(const QString& stem, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << stem + QString::number(i);
    return lines;
}

// The question lines of each ticket, in order, found by their caption lines.
QList<QStringList> ticketsOf(const QTextDocument& document) {
    QList<QStringList> tickets;
    for (const QString& line : linesOf(document)) {
        if (line.contains(QLatin1String(" N ")))
            tickets.append(QStringList());
        else if (line.startsWith(QLatin1String("  ")) && !tickets.isEmpty())
            tickets.last() << line;
    }
    return tickets;
}

class Fixture {
public:
    Fixture() {
        rec.createDefaults(QStringLiteral("/nowhere/"));
        rec.setCaption(QStringLiteral("БИЛЕТ"));
        rec.setUsesTemplate(false);
        rec.setRepeatsForbidden(false);
        rec.setTicketsPerPage(0);
    }
    void setOneFile(bool one) {
        rec.setDrawMode(one ? ProjectRecord::DrawMode::OneFile
                            : ProjectRecord::DrawMode::SeveralFiles);
    }
    void setFiles(const QList<QStringList>& contents) {
        rec.setFileCount(int(contents.size()));
        for (int i = 0; i < contents.size(); ++i) {
            const QString path = QStringLiteral("/q/file%1.vop").arg(i);
            rec.setFile(i, path);
            files.files.insert(path, contents[i]);
        }
    }
    void run(int selected = 0, quint64 seed = 7) {
        RandomSource random(seed);
        TicketRun run(rec, ticketTemplate, document, files.loader(), random, observer);
        run.keepRecord(&record);
        run.execute(selected);
        wroteTickets = run.wroteTickets();
        found = run.filesFound();
    }

    ProjectRecord rec;
    FakeFiles files;
    RecordingObserver observer;
    QTextDocument document;
    const TicketTemplate* ticketTemplate = nullptr;
    RunRecord record;
    bool wroteTickets = false;
    std::vector<TicketRun::FileFound> found;
};

} // namespace

class TestTicketRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRepeatInAColumn();
    void noRepeatWhileUnusedRemain_data();
    void noRepeatWhileUnusedRemain();
    void oneFileDrawsSlotBlocks();
    void tooFewQuestionsInAFile_data();
    void tooFewQuestionsInAFile();
    void questionText_data();
    void questionText();
    void slotNumbersOfOneToThreeDigits();
    void blankLinesAreNoQuestions_data();
    void blankLinesAreNoQuestions();
    void questionsPastTheFormerLimit();
    void failures_data();
    void failures();
    void unusableFilesAreNamedBeforeTheRun_data();
    void unusableFilesAreNamedBeforeTheRun();
    void eachFileIsLoadedOncePerRun();
    void noQuestionsPerTicket();
    void damagedModeIsReported();
    void progressPercents();
    void sameSeedSameDocument();
    void clipboardSurvives();
    void formattingAndPicturesCome();
    void recordMatchesTheTickets_data();
    void recordMatchesTheTickets();
    void recordOfAStoppedRunIsNotKept();
    void recordGivesUsesAndNeverDrawn();
    void summaryTellsTheTicketsTotals();
    void aRunTooLargeToOpenAgainIsRefused();
    void theSizeEstimateIsCloseToTheTickets_data();
    void theSizeEstimateIsCloseToTheTickets();
};

void TestTicketRun::noRepeatInAColumn() {
    for (quint64 seed = 1; seed <= 25; ++seed) {
        Fixture f;
        f.rec.setTicketCount(3);
        f.rec.setQuestionsPerTicket(2);
        f.rec.setRepeatsForbidden(true);
        f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 4)});
        f.run(0, seed);
        const QList<QStringList> tickets = ticketsOf(f.document);
        QCOMPARE(tickets.size(), 3);
        QSet<QString> first, second;
        for (const QStringList& questions : tickets) {
            QCOMPARE(questions.size(), 2);
            QVERIFY(questions[0].startsWith(QLatin1String("  1. a")));
            QVERIFY(questions[1].startsWith(QLatin1String("  2. b")));
            first << questions[0];
            second << questions[1];
        }
        QCOMPARE(first.size(), 3);
        QCOMPARE(second.size(), 3);
        QCOMPARE(f.observer.summary.ticketCounter, 3);
    }
}

// With repeats forbidden a slot takes a used question only when its pool has none left, even
// when the tickets use up the pool and the draws keep hitting used questions.
void TestTicketRun::noRepeatWhileUnusedRemain_data() {
    QTest::addColumn<bool>("one");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<QList<int>>("questionsPerFile");
    QTest::newRow("70 from 70") << false << 70 << QList<int>{70};
    QTest::newRow("70 from 70 in three slots") << false << 70 << QList<int>{70, 70, 70};
    QTest::newRow("one file, blocks of 70") << true << 70 << QList<int>{140};
    QTest::newRow("six from six") << false << 6 << QList<int>{6};
}

void TestTicketRun::noRepeatWhileUnusedRemain() {
    QFETCH(bool, one);
    QFETCH(int, tickets);
    QFETCH(QList<int>, questionsPerFile);
    for (quint64 seed = 1; seed <= 40; ++seed) {
        Fixture f;
        f.setOneFile(one);
        f.rec.setRepeatsForbidden(true);
        f.rec.setTicketCount(tickets);
        const int slots = one ? 2 : int(questionsPerFile.size());
        f.rec.setQuestionsPerTicket(slots);
        QList<QStringList> files;
        for (int count : questionsPerFile)
            files << numbered(QStringLiteral("q"), count);
        f.setFiles(files);
        f.run(0, seed);
        QVERIFY(f.observer.messages.isEmpty());
        const QList<QStringList> written = ticketsOf(f.document);
        QCOMPARE(written.size(), tickets);
        for (int slot = 0; slot < slots; ++slot) {
            QSet<QString> seen;
            for (const QStringList& questions : written)
                seen << questions.value(slot);
            QVERIFY2(seen.size() == tickets,
                     qPrintable(QStringLiteral("seed %1, slot %2").arg(seed).arg(slot + 1)));
        }
    }
}

void TestTicketRun::oneFileDrawsSlotBlocks() {
    Fixture f;
    f.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    f.rec.setTicketCount(60);
    f.rec.setQuestionsPerTicket(3);
    f.setFiles({numbered(QStringLiteral("q"), 10)});
    f.run(0);
    QSet<QString> seen[3];
    for (const QStringList& questions : ticketsOf(f.document)) {
        QCOMPARE(questions.size(), 3);
        for (int slot = 0; slot < 3; ++slot) {
            const int line = questions[slot].section(QLatin1Char('q'), 1).toInt();
            QVERIFY2(line >= slot * 3 && line < slot * 3 + 3, qPrintable(questions[slot]));
            seen[slot] << questions[slot];
        }
    }
    // Sixty draws over three lines reach every line of each block; line 9 is never drawn.
    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(seen[slot].size(), 3);
    QVERIFY(!f.document.toPlainText().contains(QLatin1String("q9")));
}

// A file that cannot give each slot it feeds a question stops the run before anything is
// written, with a word on the file in the teacher's terms.
void TestTicketRun::tooFewQuestionsInAFile_data() {
    QTest::addColumn<bool>("one");
    QTest::addColumn<bool>("repeatsForbidden");
    QTest::addColumn<QList<QStringList>>("files");
    QTest::addColumn<QString>("message");
    const QStringList two{QStringLiteral("первый"), QStringLiteral("второй")};
    const QString oneFileShort = QStringLiteral(
        "В файле «file0.vop» 2 вопроса, а в билете 3 вопроса: вопросы одним файлом берутся из "
        "разных частей файла, нужно не меньше 3");
    QTest::newRow("one file: 2 lines, 3 slots")
        << true << false << QList<QStringList>{two} << oneFileShort;
    QTest::newRow("one file: 2 lines, 3 slots, repeats forbidden")
        << true << true << QList<QStringList>{two} << oneFileShort;
    QTest::newRow("one file: a blank line is no question")
        << true << false << QList<QStringList>{{two[0], QString(), two[1]}} << oneFileShort;
    QTest::newRow("one file: 3 slots but not 2 tickets of them, repeats forbidden")
        << true << true << QList<QStringList>{numbered(QStringLiteral("q"), 5)}
        << QStringLiteral("В файле «file0.vop» 5 вопросов, а билетов 2, в каждом 3 вопроса: "
                          "при запрете повторов нужно не меньше 6");
    QTest::newRow("several files: an empty file")
        << false << false << QList<QStringList>{two, {QString()}, two}
        << QStringLiteral("В файле «file1.vop» нет вопросов");
    QTest::newRow("several files: blank lines only, repeats forbidden")
        << false << true << QList<QStringList>{two, {QStringLiteral("  "), QString()}, two}
        << QStringLiteral("В файле «file1.vop» нет вопросов");
    QTest::newRow("several files: every short file is named")
        << false << true << QList<QStringList>{{two[0]}, two, {two[1]}}
        << QStringLiteral("В файле «file0.vop» 1 вопрос, а билетов 2: при запрете повторов "
                          "нужно не меньше 2\n"
                          "В файле «file2.vop» 1 вопрос, а билетов 2: при запрете повторов "
                          "нужно не меньше 2");
}

void TestTicketRun::tooFewQuestionsInAFile() {
    QFETCH(bool, one);
    QFETCH(bool, repeatsForbidden);
    QFETCH(QList<QStringList>, files);
    Fixture f;
    f.setOneFile(one);
    f.rec.setRepeatsForbidden(repeatsForbidden);
    f.rec.setTicketCount(2);
    f.rec.setQuestionsPerTicket(3);
    f.setFiles(files);
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.document.setModified(false);
    f.run(0);
    QTEST(f.observer.messages.join(u'\n'), "message");
    QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
    QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
    QVERIFY(!f.document.isModified());
    QVERIFY(!f.wroteTickets);
}

void TestTicketRun::questionText_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    QTest::newRow("numbered") << QStringLiteral("12) Закон Ома")
                              << QStringLiteral("  1. Закон Ома");
    QTest::newRow("starts with Ё") << QStringLiteral("Ёмкость") << QStringLiteral("  1. Ёмкость");
    QTest::newRow("bullet") << QStringLiteral("- \"Цитата\"") << QStringLiteral("  1. \"Цитата\"");
    QTest::newRow("a year first") << QStringLiteral("1812 год в истории России")
                                  << QStringLiteral("  1. 1812 год в истории России");
    QTest::newRow("a sum") << QStringLiteral("2+2=?") << QStringLiteral("  1. 2+2=?");
    QTest::newRow("digits only") << QStringLiteral(" 12 34") << QStringLiteral("  1. 12 34");
}

void TestTicketRun::questionText() {
    QFETCH(QString, line);
    QFETCH(QString, written);
    Fixture f;
    f.rec.setQuestionsPerTicket(1);
    f.setFiles({{line}});
    f.run();
    QCOMPARE(ticketsOf(f.document), QList<QStringList>{{written}});
}

void TestTicketRun::slotNumbersOfOneToThreeDigits() {
    Fixture f;
    f.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    f.rec.setQuestionsPerTicket(100);
    f.setFiles({numbered(QStringLiteral("x"), 100)});
    f.run();
    const QStringList questions = ticketsOf(f.document).value(0);
    QCOMPARE(questions.size(), 100);
    QCOMPARE(questions[0], QStringLiteral("  1. x0"));
    QCOMPARE(questions[9], QStringLiteral("  10. x9"));
    QCOMPARE(questions[99], QStringLiteral("  100. x99"));
}

// Each question of the pools drawn once: the question lines of all tickets, sorted.
void TestTicketRun::blankLinesAreNoQuestions_data() {
    QTest::addColumn<bool>("one");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("written");
    const QString first = QStringLiteral("Первый");
    const QString third = QStringLiteral("Третий");
    QTest::newRow("blank line in the middle")
        << false << QStringList{first, QString(), third}
        << QStringList{QStringLiteral("  1. Первый"), QStringLiteral("  1. Третий")};
    QTest::newRow("second blank line at the end")
        << false << QStringList{first, third, QString(), QString()}
        << QStringList{QStringLiteral("  1. Первый"), QStringLiteral("  1. Третий")};
    QTest::newRow("blanks and a tab")
        << false << QStringList{QStringLiteral(" \t "), first, third}
        << QStringList{QStringLiteral("  1. Первый"), QStringLiteral("  1. Третий")};
    // Blocks are made of questions: the first two, then the next two.
    QTest::newRow("one file's blocks")
        << true << QStringList{QStringLiteral("a"), QString(),           QStringLiteral("b"),
                               QString(),           QStringLiteral("c"), QStringLiteral("d")}
        << QStringList{QStringLiteral("  1. a"), QStringLiteral("  1. b"), QStringLiteral("  2. c"),
                       QStringLiteral("  2. d")};
}

void TestTicketRun::blankLinesAreNoQuestions() {
    QFETCH(bool, one);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, written);
    Fixture f;
    f.setOneFile(one);
    f.rec.setTicketCount(2);
    f.rec.setQuestionsPerTicket(one ? 2 : 1);
    f.rec.setRepeatsForbidden(true);
    f.setFiles({lines});
    f.run();
    QVERIFY(f.observer.messages.isEmpty());
    QStringList found;
    for (const QStringList& questions : ticketsOf(f.document))
        found << questions;
    found.sort();
    QCOMPARE(found, written);
}

// A file is not cut at 65,535 questions: slot 15 of 15 draws from the last block of 70,000.
void TestTicketRun::questionsPastTheFormerLimit() {
    Fixture f;
    f.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    f.rec.setTicketCount(5);
    f.rec.setQuestionsPerTicket(15);
    f.setFiles({numbered(QStringLiteral("q"), 70000)});
    f.run();
    const QList<QStringList> tickets = ticketsOf(f.document);
    QCOMPARE(tickets.size(), 5);
    const int block = 70000 / 15;
    for (const QStringList& questions : tickets) {
        const int last = questions.value(14).section(QLatin1Char('q'), 1).toInt();
        QVERIFY2(last >= 14 * block && last < 15 * block, qPrintable(questions.value(14)));
    }
}

// Whatever keeps a run from writing whole tickets is said before the document is touched.
void TestTicketRun::failures_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("one");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("ticketCount");
    QTest::addColumn<int>("questionsPerTicket");
    QTest::addColumn<QString>("message");
    QTest::newRow("no files") << 0 << false << -1 << 3 << 1
                              << QStringLiteral("В проекте нет файлов");
    QTest::newRow("fewer files than slots")
        << 2 << false << 0 << 3 << 3 << QStringLiteral("Количество вопросов > Количество файлов ");
    QTest::newRow("no file selected")
        << 2 << true << -1 << 3 << 1 << QStringLiteral("Не выбран файл вопросов ");
    QTest::newRow("fewer questions than tickets")
        << 1 << false << 0 << 5 << 1
        << QStringLiteral("В файле «file0.vop» 4 вопроса, а билетов 5: при запрете повторов "
                          "нужно не меньше 5");
    QTest::newRow("damaged counts")
        << 1 << false << 0 << 2000000 << 1
        << QStringLiteral("Количество билетов или вопросов в проекте больше допустимого");
    QTest::newRow("no tickets") << 1 << false << 0 << 0 << 1
                                << QStringLiteral(
                                       "Количество билетов в проекте меньше допустимого");
    QTest::newRow("fewer than no tickets")
        << 1 << true << 0 << -3 << 1
        << QStringLiteral("Количество билетов в проекте меньше допустимого");
}

void TestTicketRun::failures() {
    QFETCH(int, files);
    QFETCH(bool, one);
    QFETCH(int, selected);
    QFETCH(int, ticketCount);
    QFETCH(int, questionsPerTicket);
    QFETCH(QString, message);
    Fixture f;
    f.rec.setRepeatsForbidden(true);
    f.setOneFile(one);
    f.rec.setTicketCount(ticketCount);
    f.rec.setQuestionsPerTicket(questionsPerTicket);
    f.setFiles(QList<QStringList>(files, numbered(QStringLiteral("q"), 4)));
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.document.setModified(false);
    f.run(selected);
    QCOMPARE(f.observer.messages, QStringList{message});
    QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
    QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
    QVERIFY(!f.document.isModified());
}

// A file a slot draws from that is missing or cannot be read stops the run before it writes; one
// no slot draws from stops nothing.
void TestTicketRun::unusableFilesAreNamedBeforeTheRun_data() {
    QTest::addColumn<QString>("second"); // what the second file is
    QTest::addColumn<int>("slots");
    QTest::addColumn<QString>("message"); // empty: the run writes its tickets
    QTest::newRow("missing") << "missing" << 2 << "Файл «file1.vop» не найден";
    QTest::newRow("unreadable") << "unreadable" << 2
                                << "Файл «broken.bad» не удалось прочитать: Сбой при Load Stream";
    QTest::newRow("missing, unused") << "missing" << 1 << "";
    QTest::newRow("unreadable, unused") << "unreadable" << 1 << "";
}

void TestTicketRun::unusableFilesAreNamedBeforeTheRun() {
    QFETCH(QString, second);
    QFETCH(int, slots);
    QFETCH(QString, message);
    Fixture f;
    f.rec.setTicketCount(3);
    f.rec.setQuestionsPerTicket(slots);
    f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 4)});
    if (second == QLatin1String("missing"))
        f.files.files.remove(f.rec.file(1));
    else
        f.rec.setFile(1, QStringLiteral("/q/broken.bad"));
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.run();
    if (message.isEmpty()) {
        QVERIFY(f.observer.messages.isEmpty());
        QCOMPARE(ticketsOf(f.document).size(), 3);
    } else {
        QCOMPARE(f.observer.messages, QStringList{message});
        QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
        QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
    }
    // What the run found in each file, for the list to show.
    QCOMPARE(f.found.size(), size_t(2));
    QCOMPARE(f.found[0].questions, 5);
    QCOMPARE(f.found[1].found, second != QLatin1String("missing"));
    QCOMPARE(f.found[1].problem.isEmpty(), second == QLatin1String("missing"));
}

void TestTicketRun::eachFileIsLoadedOncePerRun() {
    Fixture f;
    f.rec.setTicketCount(5);
    f.rec.setQuestionsPerTicket(2);
    f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 5)});
    f.run();
    QCOMPARE(f.files.loads, (QStringList{f.rec.file(0), f.rec.file(1)}));
    QCOMPARE(ticketsOf(f.document).size(), 5);
}

void TestTicketRun::noQuestionsPerTicket() {
    for (bool one : {false, true}) {
        Fixture f;
        f.setOneFile(one);
        f.rec.setTicketCount(2);
        f.rec.setQuestionsPerTicket(0);
        f.setFiles({numbered(QStringLiteral("a"), 5)});
        f.run();
        const QList<QStringList> tickets = ticketsOf(f.document);
        QCOMPARE(tickets, (QList<QStringList>{{}, {}}));
    }
}

void TestTicketRun::damagedModeIsReported() {
    Fixture f;
    f.rec.setTicketCount(2);
    f.setFiles({numbered(QStringLiteral("a"), 5)});
    QByteArray bytes = f.rec.bytes();
    bytes[ProjectRecord::OneAt] = 2;
    f.rec.overwriteStart(bytes);
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.run();
    QCOMPARE(
        f.observer.messages,
        QStringList{QStringLiteral("Проект повреждён: неверное значение «Вопросы одним файлом»")});
    QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
    QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
}

void TestTicketRun::progressPercents() {
    Fixture f;
    f.rec.setTicketCount(3);
    f.setFiles({numbered(QStringLiteral("a"), 5)});
    f.run();
    QCOMPARE(f.observer.percents, (QList<int>{33, 66, 100}));
}

void TestTicketRun::sameSeedSameDocument() {
    auto runWith = [](quint64 seed) {
        Fixture f;
        f.rec.setTicketCount(20);
        f.rec.setQuestionsPerTicket(3);
        f.rec.setRepeatsForbidden(true);
        f.setFiles({numbered(QStringLiteral("a"), 40), numbered(QStringLiteral("b"), 40),
                    numbered(QStringLiteral("c"), 40)});
        f.run(0, seed);
        return f.document.toHtml();
    };
    QCOMPARE(runWith(11), runWith(11));
    QVERIFY(runWith(11) != runWith(12));
}

void TestTicketRun::clipboardSurvives() {
    QGuiApplication::clipboard()->setText(QStringLiteral("до прогона"));
    Fixture f;
    f.rec.setTicketCount(2);
    f.setFiles({numbered(QStringLiteral("a"), 5)});
    f.run();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("до прогона"));
}

void TestTicketRun::formattingAndPicturesCome() {
    ProjectRecord rec;
    rec.createDefaults(QStringLiteral("/nowhere/"));
    rec.setTicketsPerPage(0);
    rec.setFileCount(1);
    rec.setFile(0, QStringLiteral("/q/picture.vop"));
    QString pictureName;
    const TicketRun::QuestionLoader load = [&pictureName](FormattedLines& lines, const QString&) {
        lines.appendText(u"3. Рассмотрите ", QTextCharFormat());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        lines.appendText(u"схему", bold);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const DocumentPictures::Picture picture = DocumentPictures::fromImage(image);
        pictureName = picture.format.name();
        lines.appendPicture(picture.format, picture.image);
        return true;
    };
    QTextDocument document;
    RandomSource random(1);
    RecordingObserver observer;
    TicketRun run(rec, nullptr, document, load, random, observer);
    run.execute(0);
    QTextBlock question;
    for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(QLatin1String("  1. ")))
            question = b;
    }
    QCOMPARE(question.text(),
             QStringLiteral("  1. Рассмотрите схему") + QChar::ObjectReplacementCharacter);
    QTextCursor at(question);
    at.setPosition(question.position() + 18);
    QVERIFY(at.charFormat().font().bold());
    at.setPosition(question.position() + question.length() - 1);
    QVERIFY(at.charFormat().isImageFormat());
    QCOMPARE(at.charFormat().toImageFormat().name(), pictureName);
    QVERIFY(document.resource(QTextDocument::ImageResource, QUrl(pictureName)).isValid());
}

void TestTicketRun::recordMatchesTheTickets_data() {
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<bool>("forbidden");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<int>("slots");
    QTest::newRow("several files, no repeats") << false << true << 5 << 3;
    QTest::newRow("several files, repeats") << false << false << 12 << 3;
    QTest::newRow("one file, no repeats") << true << true << 4 << 2;
    QTest::newRow("one file, repeats") << true << false << 9 << 3;
}

// Each ticket's question lines, parsed back from the document, are the record's placements, and
// each placement names the question of its file it came from.
void TestTicketRun::recordMatchesTheTickets() {
    QFETCH(bool, oneFile);
    QFETCH(bool, forbidden);
    QFETCH(int, tickets);
    QFETCH(int, slots);
    Fixture f;
    f.setOneFile(oneFile);
    f.rec.setRepeatsForbidden(forbidden);
    f.rec.setTicketCount(tickets);
    f.rec.setQuestionsPerTicket(slots);
    f.rec.setTicketsPerPage(2);
    // Numbered lines and a blank one: the record counts questions as the run does.
    QList<QStringList> files;
    for (int file = 0; file < 3; ++file) {
        QStringList lines;
        for (int q = 1; q <= 13; ++q) {
            lines << QStringLiteral("%1) Вопрос %2.%1, часть \"%3\"").arg(q).arg(file).arg(q * 7);
            if (q == 4)
                lines << QStringLiteral("   ");
        }
        files << lines;
    }
    f.setFiles(files);
    f.run(1, 11);
    QVERIFY(f.wroteTickets);

    const QList<QStringList> written = ticketsOf(f.document);
    QCOMPARE(written.size(), tickets);
    const QList<RunRecord::Placement>& placements = f.record.placements();
    QCOMPARE(placements.size(), tickets * slots);
    for (const RunRecord::Placement& p : placements) {
        QCOMPARE(written[p.ticket - 1][p.slot - 1], TicketLayout::questionPrefix(p.slot) + p.text);
        QCOMPARE(p.file, oneFile ? 1 : p.slot - 1);
        const QStringList questions = QStringList(files[p.file]).filter(QStringLiteral("Вопрос"));
        QCOMPARE(p.text, QuestionFile::questionText(questions[p.question - 1]));
    }
    // Every file of the project has its coverage; those no slot draws from say why.
    const QList<RunRecord::Coverage> coverage = f.record.coverage();
    QCOMPARE(coverage.size(), 3);
    for (const RunRecord::Coverage& file : coverage) {
        QCOMPARE(file.questions, 13);
        const bool used = oneFile ? file.file == 1 : file.file < slots;
        QCOMPARE(file.note.isEmpty(), used);
        if (!used)
            QCOMPARE(file.drawn, 0);
    }
}

void TestTicketRun::recordOfAStoppedRunIsNotKept() {
    Fixture f;
    f.rec.setTicketCount(3);
    f.rec.setQuestionsPerTicket(3);
    f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 4)});
    f.run();
    QCOMPARE(f.observer.messages, QStringList{TicketRun::tooFewFilesText()});
    QVERIFY(!f.wroteTickets);
}

void TestTicketRun::recordGivesUsesAndNeverDrawn() {
    RunRecord record;
    record.setFiles(
        {QStringLiteral("/q/a.vop"), QStringLiteral("/q/b.vop"), QStringLiteral("/q/c.vop")});
    record.setQuestions(0, {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")});
    record.setQuestions(1, {QStringLiteral("b1"), QStringLiteral("b2")});
    record.place({1, 1, 0, 1, QStringLiteral("a1")});
    record.place({1, 2, 1, 2, QStringLiteral("b2")});
    record.place({2, 1, 0, 1, QStringLiteral("a1")});
    record.place({2, 2, 1, 1, QStringLiteral("b1")});
    record.place({3, 1, 0, 3, QStringLiteral("a3")});
    record.place({3, 2, 0, 3, QStringLiteral("a3")});

    QStringList uses;
    for (const RunRecord::QuestionUse& use : record.uses()) {
        QStringList tickets;
        for (int t : use.tickets)
            tickets << QString::number(t);
        uses << QStringLiteral("%1 %2: %3")
                    .arg(record.fileName(use.file), use.text, tickets.join(u','));
    }
    QCOMPARE(uses, (QStringList{"a.vop a1: 1,2", "a.vop a3: 3", "b.vop b1: 2", "b.vop b2: 1"}));
    const QList<RunRecord::QuestionUse> never = record.neverDrawn();
    QCOMPARE(never.size(), 1);
    QCOMPARE(never[0].file, 0);
    QCOMPARE(never[0].question, 2);
    QCOMPARE(never[0].text, QStringLiteral("a2"));
    const QList<RunRecord::Coverage> coverage = record.coverage();
    QCOMPARE(coverage.size(), 3);
    QCOMPARE(coverage[0].drawn, 2);
    QCOMPARE(coverage[0].questions, 3);
    QCOMPARE(coverage[1].drawn, 2);
    QCOMPARE(coverage[1].questions, 2);
    // c.vop was not read: it holds no questions, and not every question is known to be drawn.
    QCOMPARE(coverage[2].questions, 0);
    QVERIFY(!record.allDrawn());
    record.setQuestions(2, {});  // read, and empty
    QVERIFY(!record.allDrawn()); // a2 is in no ticket
    record.place({4, 1, 0, 2, QStringLiteral("a2")});
    QVERIFY(record.allDrawn());
}

// 65535 tickets of 15 questions of a kilobyte each would be near a gigabyte: the run says so with
// the figures before it writes anything.
void TestTicketRun::aRunTooLargeToOpenAgainIsRefused() {
    Fixture f;
    f.setOneFile(true);
    f.rec.setTicketCount(TicketRun::kMaxTickets);
    f.rec.setQuestionsPerTicket(15);
    QStringList questions;
    for (int i = 0; i < 30; ++i)
        questions << QStringLiteral("Вопрос %1: ").arg(i) + QString(1000, QChar(u'ж'));
    f.setFiles({questions});
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.document.setModified(false);
    f.run(0);
    QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
    const QString message = f.observer.messages.value(0);
    static const QRegularExpression figures(QStringLiteral(
        "^Билеты заняли бы около (\\d+)(,\\d)? ГБ \\(65535 билетов, в каждом 15 вопросов; вопрос "
        "в среднем занимает (\\d+),?\\d? КБ\\), а программа открывает документы не больше 200 "
        "МБ\\. "
        "Уменьшите количество билетов или вопросов в билете$"));
    const QRegularExpressionMatch match = figures.match(message);
    QVERIFY2(match.hasMatch(), qPrintable(message));
    // A line of a thousand Cyrillic letters is four kilobytes of RTF escapes.
    QVERIFY2(match.captured(3).toInt() >= 3, qPrintable(message));
    QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
    QVERIFY(!f.document.isModified());
}

void TestTicketRun::theSizeEstimateIsCloseToTheTickets_data() {
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<int>("ticketsPerPage");
    QTest::newRow("several files, a page mark each ticket") << false << 1;
    QTest::newRow("one file, no page marks") << true << 0;
}

// What the estimate says of a run is what the run writes, saved as RTF, within a tenth.
void TestTicketRun::theSizeEstimateIsCloseToTheTickets() {
    QFETCH(bool, oneFile);
    QFETCH(int, ticketsPerPage);
    Fixture f;
    f.setOneFile(oneFile);
    f.rec.setTicketCount(60);
    f.rec.setQuestionsPerTicket(3);
    f.rec.setTicketsPerPage(ticketsPerPage);
    QList<QStringList> files;
    for (int file = 0; file < 3; ++file) {
        QStringList lines;
        for (int q = 1; q <= 40; ++q)
            lines << QStringLiteral("%1) Вопрос %2 ").arg(q).arg(file) +
                         QString(q * (file + 1) * 3, QChar(u'ы'));
        files << lines;
    }
    f.setFiles(files);
    const RunSources sources(f.rec, 0, 60, 3, f.files.loader(), false);
    QVERIFY(sources.failure().isEmpty());
    const RunSize::Estimate estimate = RunSize::estimate(f.rec, nullptr, sources, 60, 3, 0);
    f.run(0);
    QVERIFY(f.wroteTickets);
    const qint64 written = RtfWriter::toRtf(f.document).size();
    QVERIFY2(
        std::abs(estimate.total - written) < written / 10,
        qPrintable(QStringLiteral("%1 estimated, %2 written").arg(estimate.total).arg(written)));
}

// A run whose questions carry weights tells each ticket's total in its summary, as the record
// has them; a run without weights tells none.
void TestTicketRun::summaryTellsTheTicketsTotals() {
    Fixture f;
    f.rec.setTicketCount(5);
    f.rec.setQuestionsPerTicket(2);
    f.setFiles({{QStringLiteral("а {3}"), QStringLiteral("б {7}"), QStringLiteral("в")},
                {QStringLiteral("г {2}"), QStringLiteral("д {9}")}});
    f.run();
    QVERIFY(f.wroteTickets);
    QCOMPARE(f.observer.summary.ticketTotals.size(), 5);
    QCOMPARE(f.observer.summary.ticketTotals, f.record.ticketTotals());
    QVERIFY(f.record.weighed());
    const QList<int> totals = f.record.ticketTotals();
    const auto [lightest, heaviest] = std::minmax_element(totals.begin(), totals.end());
    QCOMPARE(RunStatus::totalsText(f.observer.summary),
             QStringLiteral(", сложность %1–%2 (разброс %3)")
                 .arg(*lightest)
                 .arg(*heaviest)
                 .arg(*heaviest - *lightest));

    Fixture plain;
    plain.rec.setTicketCount(5);
    plain.rec.setQuestionsPerTicket(1);
    plain.setFiles({numbered(QStringLiteral("q"), 4)});
    plain.run();
    QVERIFY(plain.wroteTickets);
    QVERIFY(plain.observer.summary.ticketTotals.isEmpty());
    QCOMPARE(RunStatus::totalsText(plain.observer.summary), QString());
}

QTEST_MAIN(TestTicketRun)
#include "tst_ticketrun.moc"
