/*
 * Drives LineNumbering and insertPageBreak on small in-memory documents and compares the resulting
 * text, caret position and undo steps with literal expectations. A typical test fills a
 * QTextDocument, places a cursor with caretAt, makes the call under test and reads the document
 * back through linesOf or blocksOf. Numbering has to be switched on at some line before other
 * lines are numbered or broken, since that line becomes number 1 and the rest count from it. Each
 * test function builds its own document, so the tests share no state and can run in any order.
 */
#include "editor/LineNumbering.h"
#include "editor/PageBreak.h"
#include "text/FormattedLines.h"
#include "text/PageMark.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Quorvandel;

namespace {

// Splits at manual breaks as well as paragraph ends, because toPlainText turns both U+2028 and the
// paragraph separator into a newline. A test that has to tell the two apart needs blocksOf. An
// empty document gives one empty string, not an empty list.
QStringList linesOf(const QTextDocument& document) {
    return document.toPlainText()
        .split(QChar::ParagraphSeparator)
        .join(QLatin1Char('\n'))
        .split(QLatin1Char('\n'));
}

// The paragraphs' texts, their line breaks kept.
QStringList blocksOf(const QTextDocument& document) {
    QStringList blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks;
}

// The line is a paragraph number from 0, so manual breaks do not count towards it. The column
// counts from the paragraph's start, including any number prefix already there and one position
// for each U+2028. Neither is checked against the document's size.
QTextCursor caretAt(QTextDocument& document, int line, int column) {
    QTextCursor cursor(document.findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    return cursor;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name, which then runs once per row.
class TestLineTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prefixIsRightAligned();
    void switchingOnNumbersTheCaretLine();
    void enterNumbersTheNewLine_data();
    void enterNumbersTheNewLine();
    void onlyAnOldNumberGivesWay_data();
    void onlyAnOldNumberGivesWay();
    void numbersFollowTheLinePlace();
    void manualBreaksMakeLinesOutsideListsAndTables();
    void pageBreakInsertsTheMarkBlock_data();
    void pageBreakInsertsTheMarkBlock();
    void listItemsStaySane();
};

// Numbers from 0 to 999 are padded to three characters and followed by a dot and a blank, so the
// prefix is five characters long and texts line up. The minus sign is not counted in the padding:
// -3 keeps the two blanks of a one-digit number and comes out six characters long.
void TestLineTools::prefixIsRightAligned() {
    QCOMPARE(LineNumbering::prefix(7), u"  7. ");
    QCOMPARE(LineNumbering::prefix(42), u" 42. ");
    QCOMPARE(LineNumbering::prefix(123), u"123. ");
    QCOMPARE(LineNumbering::prefix(0), u"  0. ");
    QCOMPARE(LineNumbering::prefix(-3), u"  -3. ");
}

void TestLineTools::switchingOnNumbersTheCaretLine() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("a\nb\nc\nd\nВопрос пятый\nf"));
    LineNumbering numbering;
    QSignalSpy switched(&numbering, &LineNumbering::switched);
    QTextCursor cursor = caretAt(document, 4, 3);
    numbering.switchOn(cursor);
    QVERIFY(numbering.isOn());
    QCOMPARE(switched.count(), 1);
    QCOMPARE(linesOf(document).at(4), u"  1. Вопрос пятый");
    // The caret was at column 3 and ends at column 5, right behind the five-character prefix, and
    // not at 3 + 5 = 8.
    QCOMPARE(cursor.position(), document.findBlockByNumber(4).position() + 5);
    cursor.movePosition(QTextCursor::EndOfBlock);
    numbering.breakLine(cursor);
    QCOMPARE(linesOf(document),
             QStringList({"a", "b", "c", "d", "  1. Вопрос пятый", "  2. ", "f"}));
    // Switching off leaves the text.
    numbering.switchOff();
    QVERIFY(!numbering.isOn());
    QCOMPARE(switched.count(), 2);
    QCOMPARE(linesOf(document).at(5), u"  2. ");
    // The break and its number are undone at once, then the first number.
    document.undo();
    // One undo takes back both the new paragraph and its prefix, so "f" moves up to index 5 again.
    // Switching off added no undo step of its own.
    QCOMPARE(linesOf(document).at(5), u"f");
    document.undo();
    QCOMPARE(linesOf(document).at(4), u"Вопрос пятый");
}

void TestLineTools::enterNumbersTheNewLine_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    // Columns count in the already numbered line "  2. Первый второй": 5 for the prefix and 7 for
    // "Первый " give 12, just before "второй"; 5 + 13 gives 18, the end. The old "  2. Второй"
    // below keeps its number in both rows, as a break does not renumber what follows.
    QTest::newRow("in the middle: the rest moves down whole")
        << 12 << QStringList({"  1. Первый вопрос", "  2. Первый ", "  3. второй", "  2. Второй"});
    QTest::newRow("at the end: the next line stays")
        << 18 << QStringList({"  1. Первый вопрос", "  2. Первый второй", "  3. ", "  2. Второй"});
}

void TestLineTools::enterNumbersTheNewLine() {
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QTextDocument document;
    document.setPlainText(QStringLiteral("Первый вопрос\nПервый второй\n  2. Второй"));
    LineNumbering numbering;
    QTextCursor cursor = caretAt(document, 0, 0);
    numbering.switchOn(cursor);
    // The second line must get its prefix before the caret is placed for the break, because the
    // row's column includes those five characters.
    cursor = caretAt(document, 1, 0);
    numbering.numberLine(cursor);
    cursor = caretAt(document, 1, column);
    numbering.breakLine(cursor);
    QCOMPARE(linesOf(document), expected);
    QCOMPARE(cursor.block().blockNumber(), 2);
}

// A number or bullet at the line's start is replaced only when it reads as a label. In "1812 год"
// no mark follows the digits, and in "1.5 литра" a digit follows the dot, so both stay whole
// behind the new prefix. Leading blanks are dropped too.
void TestLineTools::onlyAnOldNumberGivesWay_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number and bracket") << "3) Вопрос"
                                        << "  1. Вопрос";
    QTest::newRow("old prefix") << "  7. Вопрос"
                                << "  1. Вопрос";
    QTest::newRow("bullet") << "• Вопрос"
                            << "  1. Вопрос";
    QTest::newRow("dash bullet") << "- Вопрос"
                                 << "  1. Вопрос";
    QTest::newRow("leading blanks") << "   Вопрос"
                                    << "  1. Вопрос";
    QTest::newRow("a year") << "1812 год"
                            << "  1. 1812 год";
    QTest::newRow("a sum") << "2+2=?"
                           << "  1. 2+2=?";
    QTest::newRow("quotes") << "«Онегин»"
                            << "  1. «Онегин»";
    QTest::newRow("Ё") << "Ёмкость"
                       << "  1. Ёмкость";
    QTest::newRow("a decimal") << "1.5 литра"
                               << "  1. 1.5 литра";
    QTest::newRow("empty line") << ""
                                << "  1. ";
}

void TestLineTools::onlyAnOldNumberGivesWay() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QTextDocument document;
    // The second line shows that numbering one line leaves its neighbour alone.
    document.setPlainText(line + QStringLiteral("\nдальше"));
    LineNumbering numbering;
    QTextCursor cursor = caretAt(document, 0, 0);
    numbering.switchOn(cursor);
    QCOMPARE(linesOf(document), QStringList({expected, QStringLiteral("дальше")}));
}

// Switching on at index 1 makes that line number 1, so here each number equals the line's index:
// 10, 100 and 50, and 0 for the line above the start. The lines are visited out of order to show
// that the number comes from the place and not from a running counter.
void TestLineTools::numbersFollowTheLinePlace() {
    QStringList lines;
    for (int i = 0; i < 101; ++i)
        lines << QStringLiteral("Вопрос");
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    LineNumbering numbering;
    QTextCursor cursor = caretAt(document, 1, 0);
    numbering.switchOn(cursor);
    for (const int line : {10, 100, 0, 50}) {
        cursor = caretAt(document, line, 2);
        numbering.numberLine(cursor);
    }
    const QStringList result = linesOf(document);
    QCOMPARE(result.at(10), u" 10. Вопрос");
    QCOMPARE(result.at(100), u"100. Вопрос");
    QCOMPARE(result.at(0), u"  0. Вопрос");
    // Two lines of the same text: only the one numbered changes.
    QCOMPARE(result.at(50), u" 50. Вопрос");
    QCOMPARE(result.at(49), u"Вопрос");
    QCOMPARE(result.at(51), u"Вопрос");
}

// Shift+Enter keeps its line break; the line it starts is a line of its own, numbered in its
// place, except in a list item or a table cell, where it goes on with the item's question.
void TestLineTools::manualBreaksMakeLinesOutsideListsAndTables() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Вводная\u2028Сила\nМасса"));
    QTextBlockFormat listItem;
    // This paragraph belongs to no QTextList; the block property alone marks it as a list item.
    listItem.setProperty(kLineKindProperty, int(LineKind::ListItem));
    cursor.insertBlock(listItem);
    cursor.insertText(QStringLiteral("Пункт"));
    LineNumbering numbering;
    // "Вводная" takes columns 0 to 6 and the break column 7, so 8 is the start of "Сила".
    cursor = caretAt(document, 0, 8);
    numbering.switchOn(cursor);
    QCOMPARE(blocksOf(document).at(0), u"Вводная\u2028  1. Сила");
    cursor.movePosition(QTextCursor::EndOfBlock);
    numbering.breakLine(cursor, true);
    QCOMPARE(blocksOf(document),
             QStringList({"Вводная\u2028  1. Сила\u2028  2. ", "Масса", "Пункт"}));
    QCOMPARE(document.blockCount(), 3);
    // A block's length includes its paragraph separator, so length minus one is the caret place
    // after the last character.
    QCOMPARE(cursor.position(), document.findBlockByNumber(0).length() - 1);
    cursor = caretAt(document, 1, 0);
    // Lines count across paragraphs: "Сила" is 1, the empty line after the new break is 2, so
    // "Масса" is 3 although it is only the second paragraph.
    numbering.numberLine(cursor);
    QCOMPARE(blocksOf(document).at(1), u"  3. Масса");
    // In a list item the break goes on with the item, which keeps its one number.
    cursor = caretAt(document, 2, 0);
    numbering.numberLine(cursor);
    cursor.movePosition(QTextCursor::EndOfBlock);
    numbering.breakLine(cursor, true);
    QCOMPARE(blocksOf(document).at(2), u"  4. Пункт\u2028");
    QCOMPARE(cursor.position(), document.characterCount() - 1);
    document.undo();
    QCOMPARE(blocksOf(document).at(2), u"  4. Пункт");
    // These two undos take back the numbers 4 and 3, each a step of its own.
    document.undo();
    document.undo();
    QCOMPARE(blocksOf(document).at(0), u"Вводная\u2028  1. Сила\u2028  2. ");
    // The break and the new line's number are one step to undo.
    document.undo();
    QCOMPARE(blocksOf(document).at(0), u"Вводная\u2028  1. Сила");
}

void TestLineTools::pageBreakInsertsTheMarkBlock_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void TestLineTools::pageBreakInsertsTheMarkBlock() {
    QFETCH(bool, hidden);
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat typing;
    typing.setFontPointSize(14);
    typing.setForeground(QColor(0, 0, 128));
    cursor.insertText(QStringLiteral("начало конец"), typing);
    // Selects the blank between the two words. The page break replaces the selection, so neither
    // word keeps that blank.
    cursor.setPosition(6);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    insertPageBreak(cursor, hidden);

    QCOMPARE(linesOf(document), QStringList({"начало", "", PageMark::line(), "", "конец"}));
    const QTextBlock mark = document.findBlockByNumber(2);
    for (QTextBlock::iterator it = mark.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        QCOMPARE(f.fontPointSize(), 6.0);
        // A hidden mark is white; a shown one takes the colour of the text around it. Its size is
        // 6 points either way.
        QCOMPARE(f.foreground().color(), hidden ? QColor(255, 255, 255) : QColor(0, 0, 128));
    }
    QCOMPARE(cursor.blockNumber(), 3);
    // The mask drops the vertical alignment bits, so only centring is compared.
    QCOMPARE(cursor.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // What is typed on after the mark has the look it had before, not the mark's.
    cursor.insertText(QStringLiteral("Билет"));
    // At the start of a non-empty block charFormat gives the format of the character after the
    // cursor, here the first letter just typed.
    const QTextCharFormat typed = QTextCursor(document.findBlockByNumber(3)).charFormat();
    QCOMPARE(typed.fontPointSize(), 14.0);
    QCOMPARE(typed.foreground().color(), QColor(0, 0, 128));

    // The first undo removes the typed word, the second the whole page break, bringing back the
    // selected blank.
    document.undo();
    document.undo();
    QCOMPARE(document.toPlainText(), u"начало конец");
}

// In a list, a numbered line shows its number and not its label too, and a new page puts the
// mark outside the list, the rest of the line going on in it.
void TestLineTools::listItemsStaySane() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("один\nдва три\nчетыре"));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDecimal);
    QTextList* list = cursor.createList(format);
    QCOMPARE(list->count(), 3);

    // With no selection nothing is replaced, so the blank after "два" starts the continuing item "
    // три".
    cursor = caretAt(document, 1, 3);
    insertPageBreak(cursor, false);
    QCOMPARE(linesOf(document),
             QStringList({"один", "два", "", PageMark::line(), "", " три", "четыре"}));
    const auto inList = [&document](int line) {
        return document.findBlockByNumber(line).textList() != nullptr;
    };
    QVERIFY(inList(0) && inList(1) && inList(5) && inList(6));
    QVERIFY(!inList(2) && !inList(3) && !inList(4));

    LineNumbering numbering;
    cursor = caretAt(document, 6, 0);
    numbering.switchOn(cursor);
    QCOMPARE(linesOf(document).at(6), u"  1. четыре");
    QVERIFY(!inList(6));
    // Leaving the list and gaining the prefix are one undo step.
    document.undo();
    QVERIFY(inList(6));
    QCOMPARE(linesOf(document).at(6), u"четыре");
}

QTEST_MAIN(TestLineTools)
#include "tst_linetools.moc"
