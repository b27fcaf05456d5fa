#include "generator/RandomSource.h"
#include "generator/RunObserver.h"
#include "generator/TicketLayout.h"
#include "generator/TicketRun.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "support/DocumentLines.h"
#include "text/DocumentPictures.h"
#include "text/FormattedLines.h"
#include "text/PageMark.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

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
        run.execute(selected);
    }

    ProjectRecord rec;
    FakeFiles files;
    RecordingObserver observer;
    QTextDocument document;
    const TicketTemplate* ticketTemplate = nullptr;
};

} // namespace

class TestTicketRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRepeatInAColumn();
    void oneFileDrawsSlotBlocks();
    void blockOfZero_data();
    void blockOfZero();
    void questionText_data();
    void questionText();
    void slotNumbersOfOneToThreeDigits();
    void emptyMiddleLineIsAQuestion();
    void failures_data();
    void failures();
    void missingSecondFileStopsAfterFirstQuestion();
    void unreadableFileClosesTheRunThenRaises();
    void eachFileIsLoadedOncePerRun();
    void zeroCounts();
    void damagedModeGivesNoTickets();
    void rangeEqualToTicketsCompletes();
    void progressPercents();
    void sameSeedSameDocument();
    void clipboardSurvives();
    void formattingAndPicturesCome();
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

void TestTicketRun::blockOfZero_data() {
    QTest::addColumn<bool>("repeatsForbidden");
    QTest::newRow("repeats allowed") << false;
    QTest::newRow("repeats forbidden") << true;
}

void TestTicketRun::blockOfZero() {
    QFETCH(bool, repeatsForbidden);
    Fixture f;
    f.rec.setDrawMode(ProjectRecord::DrawMode::OneFile);
    f.rec.setRepeatsForbidden(repeatsForbidden);
    f.rec.setTicketCount(2);
    f.rec.setQuestionsPerTicket(3);
    f.setFiles({{QStringLiteral("first"), QStringLiteral("second")}});
    f.run(0);
    if (repeatsForbidden) {
        QCOMPARE(f.observer.messages,
                 QStringList{QStringLiteral("Количество билетов > Количество вопросов")});
        QVERIFY(f.document.isEmpty());
        QCOMPARE(f.observer.summary.ticketCounter, 1);
    } else {
        const QList<QStringList> tickets = ticketsOf(f.document);
        QCOMPARE(tickets.size(), 2);
        for (const QStringList& questions : tickets)
            QCOMPARE(questions,
                     (QStringList{QStringLiteral("  1. first"), QStringLiteral("  2. first"),
                                  QStringLiteral("  3. first")}));
    }
}

void TestTicketRun::questionText_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    QTest::newRow("numbered") << QStringLiteral("12) Закон Ома")
                              << QStringLiteral("  1. Закон Ома");
    QTest::newRow("starts with Ё") << QStringLiteral("Ёмкость") << QStringLiteral("  1. мкость");
    QTest::newRow("quote") << QStringLiteral("- \"Цитата\"") << QStringLiteral("  1. \"Цитата\"");
    QTest::newRow("digits only") << QStringLiteral(" 12 34") << QStringLiteral("  1. ");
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

void TestTicketRun::emptyMiddleLineIsAQuestion() {
    Fixture f;
    f.rec.setTicketCount(3);
    f.rec.setRepeatsForbidden(true);
    f.setFiles({{QStringLiteral("Первый"), QString(), QStringLiteral("Третий")}});
    f.run();
    QStringList written;
    for (const QStringList& questions : ticketsOf(f.document))
        written << questions;
    written.sort();
    QCOMPARE(written, (QStringList{QStringLiteral("  1. "), QStringLiteral("  1. Первый"),
                                   QStringLiteral("  1. Третий")}));
}

void TestTicketRun::failures_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("one");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("ticketCount");
    QTest::addColumn<int>("questionsPerTicket");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("counter");
    QTest::newRow("no files") << 0 << false << -1 << 3 << 1
                              << QStringLiteral("В проекте нет файлов") << false << 0;
    QTest::newRow("fewer files than slots")
        << 2 << false << 0 << 3 << 3 << QStringLiteral("Количество вопросов > Количество файлов ")
        << true << 0;
    QTest::newRow("no file selected")
        << 2 << true << -1 << 3 << 1 << QStringLiteral("Не выбран файл вопросов ") << true << 0;
    QTest::newRow("fewer questions than tickets")
        << 1 << false << 0 << 5 << 1 << QStringLiteral("Количество билетов > Количество вопросов")
        << true << 1;
    QTest::newRow("damaged counts")
        << 1 << false << 0 << 2000000 << 1
        << QStringLiteral("Количество билетов или вопросов в проекте больше допустимого") << false
        << 0;
}

void TestTicketRun::failures() {
    QFETCH(int, files);
    QFETCH(bool, one);
    QFETCH(int, selected);
    QFETCH(int, ticketCount);
    QFETCH(int, questionsPerTicket);
    QFETCH(QString, message);
    QFETCH(bool, closed);
    QFETCH(int, counter);
    Fixture f;
    f.rec.setRepeatsForbidden(true);
    f.rec.setDrawMode(one ? ProjectRecord::DrawMode::OneFile
                          : ProjectRecord::DrawMode::SeveralFiles);
    f.rec.setTicketCount(ticketCount);
    f.rec.setQuestionsPerTicket(questionsPerTicket);
    f.setFiles(QList<QStringList>(files, numbered(QStringLiteral("q"), 4)));
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.run(selected);
    QCOMPARE(f.observer.messages, QStringList{message});
    if (closed) {
        QCOMPARE(f.observer.events,
                 (QStringList{QStringLiteral("start"), QStringLiteral("message"),
                              QStringLiteral("end"), QStringLiteral("finished")}));
        QVERIFY(f.document.isEmpty());
        QCOMPARE(f.observer.summary.ticketCounter, counter);
    } else {
        QCOMPARE(f.observer.events, QStringList{QStringLiteral("message")});
        QCOMPARE(f.document.toPlainText(), QStringLiteral("прежний текст"));
    }
}

void TestTicketRun::missingSecondFileStopsAfterFirstQuestion() {
    Fixture f;
    f.rec.setTicketCount(3);
    f.rec.setQuestionsPerTicket(2);
    f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 4)});
    f.files.files.remove(f.rec.file(1));
    f.run();
    const QList<QStringList> tickets = ticketsOf(f.document);
    QCOMPARE(tickets.size(), 1);
    QCOMPARE(tickets[0].size(), 1);
    QVERIFY(tickets[0][0].startsWith(QLatin1String("  1. a")));
    QVERIFY(f.observer.messages.isEmpty());
    QCOMPARE(f.observer.summary.ticketCounter, 1);
    QCOMPARE(f.observer.events.last(), QStringLiteral("finished"));
}

void TestTicketRun::unreadableFileClosesTheRunThenRaises() {
    Fixture f;
    f.rec.setTicketCount(2);
    f.rec.setQuestionsPerTicket(2);
    f.setFiles({numbered(QStringLiteral("a"), 5), numbered(QStringLiteral("b"), 4)});
    f.rec.setFile(1, QStringLiteral("/q/broken.bad"));
    QVERIFY_THROWS_EXCEPTION(UserError, f.run());
    QCOMPARE(f.observer.events, (QStringList{QStringLiteral("start"), QStringLiteral("end"),
                                             QStringLiteral("finished")}));
    QCOMPARE(f.observer.summary.ticketCounter, 1);
    QCOMPARE(ticketsOf(f.document).value(0).size(), 1);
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

void TestTicketRun::zeroCounts() {
    for (bool one : {false, true}) {
        Fixture f;
        f.rec.setDrawMode(one ? ProjectRecord::DrawMode::OneFile
                              : ProjectRecord::DrawMode::SeveralFiles);
        f.rec.setTicketCount(2);
        f.rec.setQuestionsPerTicket(0);
        f.setFiles({numbered(QStringLiteral("a"), 5)});
        f.run();
        const QList<QStringList> tickets = ticketsOf(f.document);
        QCOMPARE(tickets, (QList<QStringList>{{}, {}}));

        Fixture none;
        none.rec.setDrawMode(one ? ProjectRecord::DrawMode::OneFile
                                 : ProjectRecord::DrawMode::SeveralFiles);
        none.rec.setTicketCount(0);
        none.setFiles({numbered(QStringLiteral("a"), 5)});
        none.run();
        QVERIFY(none.document.isEmpty());
        QVERIFY(none.observer.messages.isEmpty());
    }
}

void TestTicketRun::damagedModeGivesNoTickets() {
    Fixture f;
    f.rec.setTicketCount(2);
    f.setFiles({numbered(QStringLiteral("a"), 5)});
    QByteArray bytes = f.rec.bytes();
    bytes[ProjectRecord::OneAt] = 2;
    f.rec.overwriteStart(bytes);
    f.document.setPlainText(QStringLiteral("прежний текст"));
    f.run();
    QVERIFY(f.document.isEmpty());
    QVERIFY(f.observer.messages.isEmpty());
    QCOMPARE(f.observer.events.last(), QStringLiteral("finished"));
}

void TestTicketRun::rangeEqualToTicketsCompletes() {
    Fixture f;
    f.rec.setTicketCount(6);
    f.rec.setRepeatsForbidden(true);
    f.setFiles({numbered(QStringLiteral("a"), 6)});
    f.run();
    QVERIFY(f.observer.messages.isEmpty());
    QSet<QString> drawn;
    for (const QStringList& questions : ticketsOf(f.document))
        drawn << questions.value(0);
    // 150 draws find the last free line of six with near certainty.
    QCOMPARE(drawn.size(), 6);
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
    QApplication::clipboard()->setText(QStringLiteral("до прогона"));
    Fixture f;
    f.rec.setTicketCount(2);
    f.setFiles({numbered(QStringLiteral("a"), 5)});
    f.run();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("до прогона"));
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

QTEST_MAIN(TestTicketRun)
#include "tst_ticketrun.moc"
