/*
 * Checks the command that writes a question's weight as a mark such as "{5}" at the end of its
 * line. Each row of the data slot goes through select(), which fills a document and sets the
 * cursor, then through QuestionWeights::setWeight(), whose returned count and resulting text are
 * both compared. The table test covers text outside and inside cells, and the last test the
 * reading of a typed number.
 */
#include "editor/QuestionWeights.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

// A document of these paragraphs; `from` and `to` are (line, column) of the selection.
QTextCursor select(QTextDocument& document, const QStringList& lines, QPoint from, QPoint to) {
    // Each newline starts a paragraph, so list index and block number agree. A U+2028 inside an
    // entry starts none.
    document.setPlainText(lines.join(u'\n'));
    // Block start plus column: for "a", "", "b {3}", "c" the blocks start at 0, 2, 3 and 9, so (3,
    // 1) is position 10.
    const auto at = [&document](QPoint p) {
        return document.findBlockByNumber(p.x()).position() + p.y();
    };
    QTextCursor cursor(&document);
    cursor.setPosition(at(from));
    // Equal points leave a bare caret with no selection, which is how the one-line rows are made.
    cursor.setPosition(at(to), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

class TestQuestionWeights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setWeight_data();
    void setWeight();
    void aTableIsLeftAlone();
    void parse();
};

void TestQuestionWeights::setWeight_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("changed");

    // The third line ends in two spaces and is expected back with them: lines outside the
    // selection must not be trimmed.
    const QStringList three{"1. Закон Ома", "2. Сила тока {2}", "3. Напряжение  "};
    QTest::newRow("the caret's line gets a mark")
        << three << QPoint(0, 3) << QPoint(0, 3) << 5
        << QStringList{"1. Закон Ома {5}", "2. Сила тока {2}", "3. Напряжение  "} << 1;
    QTest::newRow("a mark is replaced")
        << three << QPoint(1, 0) << QPoint(1, 0) << 7
        << QStringList{"1. Закон Ома", "2. Сила тока {7}", "3. Напряжение  "} << 1;
    // Weight 1 is written as no mark at all, and the space before the old mark goes with it.
    QTest::newRow("weight 1 takes the mark away")
        << three << QPoint(1, 4) << QPoint(1, 4) << 1
        << QStringList{"1. Закон Ома", "2. Сила тока", "3. Напряжение  "} << 1;
    QTest::newRow("every line of the selection, blank lines left")
        << QStringList{"a", "", "b {3}", "c"} << QPoint(0, 0) << QPoint(3, 1) << 4
        << QStringList{"a {4}", "", "b {4}", "c {4}"} << 3;
    QTest::newRow("a selection ending at a line's start leaves that line")
        << QStringList{"a", "b"} << QPoint(0, 0) << QPoint(1, 0) << 2 << QStringList{"a {2}", "b"}
        << 1;
    // Setting the weight a line already has counts as no change, so the result is 0.
    QTest::newRow("nothing to change") << QStringList{"a {6}", "b"} << QPoint(0, 1) << QPoint(0, 1)
                                       << 6 << QStringList{"a {6}", "b"} << 0;
    QTest::newRow("a weight out of range changes nothing")
        << QStringList{"a"} << QPoint(0, 0) << QPoint(0, 0) << 10 << QStringList{"a"} << 0;
    // This is one block of three characters, yet both of its lines are marked and counted.
    QTest::newRow("lines of one paragraph, split by Shift+Enter")
        << QStringList{QStringLiteral("a\u2028b")} << QPoint(0, 0) << QPoint(0, 3) << 8
        << QStringList{"a {8}", "b {8}"} << 2; // toPlainText() shows the break as a newline
}

// Each line the command changes reads back with its weight, and its text without the mark.
void TestQuestionWeights::setWeight() {
    QFETCH(QStringList, lines);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, weight);
    QFETCH(QStringList, expected);
    QFETCH(int, changed);
    QTextDocument document;
    QTextCursor cursor = select(document, lines, from, to);
    // Read from the document and not joined from the input, because toPlainText() turns U+2028
    // into a newline.
    const QString before = document.toPlainText();
    QCOMPARE(QuestionWeights::setWeight(cursor, weight), changed);
    QCOMPARE(document.toPlainText(), expected.join(u'\n'));
    // Weight 1 leaves no mark to read back, so only higher weights are checked.
    if (changed > 0 && weight > 1) {
        QTextCursor back(&document);
        back.setPosition(document.findBlockByNumber(from.x()).position());
        QCOMPARE(QuestionWeights::weightAt(back), weight);
    }
    // One undo step takes it all back.
    if (changed > 0) {
        // setPlainText() resets the undo history, so this step can only undo the command, and must
        // cover all its lines together.
        document.undo();
        QCOMPARE(document.toPlainText(), before);
    }
}

void TestQuestionWeights::aTableIsLeftAlone() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    // insertTable() moves the cursor into the first cell, so "b" lands inside the table; only the
    // move to the end puts "c" after it.
    cursor.insertTable(1, 2);
    cursor.insertText(QStringLiteral("b"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("c"));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    // Two changes, for "a" and "c": cells are neither marked nor counted.
    QCOMPARE(QuestionWeights::setWeight(all, 3), 2);
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("a {3}")));
    QVERIFY(document.toPlainText().endsWith(QStringLiteral("c {3}")));
    QVERIFY(!document.toPlainText().contains(QStringLiteral("b {3}")));
}

// Surrounding spaces are accepted. The result 0 means no valid weight, and covers zero itself,
// numbers above the range, words and empty input.
void TestQuestionWeights::parse() {
    QCOMPARE(QuestionWeights::parse(QStringLiteral(" 7 ")), 7);
    QCOMPARE(QuestionWeights::parse(QStringLiteral("1")), 1);
    QCOMPARE(QuestionWeights::parse(QStringLiteral("0")), 0);
    QCOMPARE(QuestionWeights::parse(QStringLiteral("10")), 0);
    QCOMPARE(QuestionWeights::parse(QStringLiteral("пять")), 0);
    QCOMPARE(QuestionWeights::parse(QString()), 0);
}

QTEST_GUILESS_MAIN(TestQuestionWeights)
#include "tst_questionweights.moc"
