/*
 * Runs the question rules over plain strings, lines built in memory, editor documents and files
 * written to a temporary folder, and compares the results with fixed tables. Slots ending in _data
 * fill rows that Qt Test hands, one at a time, to the slot of the same name without the suffix.
 * The small rules come first: stripping numbering, splitting a line at its breaks, reading a
 * weight. The file tests then send the same bytes down three routes, the quick count, the editor's
 * document and the reader a run uses, and demand one number from all three. A change to the
 * splitting rule in one route alone therefore fails here.
 */
#include "support/DocumentLines.h"
#include "support/FileFixtures.h"
#include "support/Prerequisite.h"
#include "support/TestPaths.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <array>

using namespace Quorvandel;
using namespace Qt::Literals::StringLiterals;

class TestQuestionFile : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole test object and is deleted with it. Rows reuse names such as
    // a.txt, so a test has to write its file right before reading it and can't rely on what an
    // earlier row left.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The lines that hold more than blanks in the document the editor shows of the file.
    static int nonBlankLinesInTheEditor(const QString& file) {
        // Counts independently of QuestionFile::questions: it walks the blocks of the loaded
        // document and cuts each one with lineEnd, so a disagreement between the editor's view and
        // the reader shows up. A table row has to arrive as one block for the counts to match,
        // since the rows below expect one question for a row of two cells.
        QTextDocument document;
        DocumentIo::load(file, document);
        int count = 0;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            // Asked once for each block, because the answer depends on the block's kind: where
            // breaks don't end questions, lineEnd has to run on to the end of the text.
            const bool breaksEnd = QuestionFile::breaksEndQuestions(b);
            // Has no condition of its own, so that an empty block still gets one pass and the part
            // after a final break is looked at too. For "a", break, "b" the size is 3: end is 1,
            // start becomes 2, then end is 3 and the loop stops with 2 counted. For "a" and a
            // break the last part starts at 2, is empty and adds 0.
            for (qsizetype start = 0;;) {
                const qsizetype end = QuestionFile::lineEnd(text, start, breaksEnd);
                count += QStringView(text).sliced(start, end - start).trimmed().isEmpty() ? 0 : 1;
                if (end == text.size())
                    break;
                // Steps over the break itself. After a final break start equals the text's size,
                // which sliced() still accepts with a length of 0.
                start = end + 1;
            }
        }
        return count;
    }

private Q_SLOTS:
    // A line's own numbering goes, so that tickets number their questions afresh; nothing else
    // of the text does.
    void questionText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        // For lines that must come through untouched. With both columns equal, the test also
        // demands a questionStart of 0.
        const auto whole = [](const char* name, const QString& line) {
            QTest::newRow(name) << line << line;
        };
        whole("a year: digits then a blank", QStringLiteral("1812 год в истории России"));
        whole("a bracket", QStringLiteral("(a+b)² = ?"));
        whole("guillemets", QStringLiteral("«Евгений Онегин» — роман в стихах"));
        whole("Ё", QStringLiteral("Ёмкость конденсатора"));
        whole("a Greek letter", QStringLiteral("π ≈ 3,14: докажите"));
        whole("a sum", QStringLiteral("2+2=?"));
        whole("a letter numbers nothing", QStringLiteral("а) Закон Ома"));
        // A dash or colon with a number on both sides is arithmetic or a range, so the leading
        // number stays. Compare "  7 - Кинетическая энергия." further down, where a word follows
        // the dash and the number goes.
        whole("a subtraction", QStringLiteral("7 - 3 = ?"));
        whole("a span of years", QStringLiteral("1941 – 1945 годы"));
        whole("an ordinal", QStringLiteral("7-й класс"));
        whole("a ratio", QStringLiteral("2:3 — отношение"));
        whole("a division", QStringLiteral("6 : 2 = ?"));
        whole("a negative number", QStringLiteral("-5 °C — это мороз?"));
        whole("a footnote mark", QStringLiteral("*Задача повышенной трудности"));
        // A full stop with a digit right behind it belongs to a decimal or a date. With a blank
        // between them, as in "3. 1812 год", it ends the numbering and the year is kept.
        whole("a decimal", QStringLiteral("1.5 литра воды"));
        whole("a date", QStringLiteral("12.04.1961 — полёт Гагарина"));
        whole("a quotation", QStringLiteral("\"Цитата\""));
        whole("a minus sign", QStringLiteral("−5 °C — это мороз?"));
        whole("the numero sign", QStringLiteral("№ 5 по списку"));
        whole("guillemets before a tab", QStringLiteral("«Импульс»\tтела"));
        whole("a bracket before a tab", QStringLiteral("(\ta+b)²"));
        // An arrow counts as a bullet when a tab follows, but not when a blank does; the tab row
        // for the same sign is in the first loop below.
        whole("an arrow and a blank", QStringLiteral("→ Закон Ома"));
        whole("signs then a digit", QStringLiteral("+5\tградусов"));
        // A picture is held in the text as the object replacement character. Taking it for a
        // bullet because of the tab would lose the picture from the question.
        whole("a picture before a tab", QString(QChar::ObjectReplacementCharacter) + u"\tСхема"_s);
        QTest::newRow("number and bracket")
            << QStringLiteral("12) Что такое сила?") << QStringLiteral("Что такое сила?");
        QTest::newRow("blanks, number, dash") << QStringLiteral("  7 - Кинетическая энергия.")
                                              << QStringLiteral("Кинетическая энергия.");
        QTest::newRow("number and full stop")
            << QStringLiteral("3. 1812 год") << QStringLiteral("1812 год");
        QTest::newRow("two levels")
            << QStringLiteral("1.2. Закон Ома") << QStringLiteral("Закон Ома");
        QTest::newRow("no blank after the full stop")
            << QStringLiteral("3.Закон Ома") << QStringLiteral("Закон Ома");
        QTest::newRow("number and colon")
            << QStringLiteral("7: Закон Ома") << QStringLiteral("Закон Ома");
        QTest::newRow("number, em dash") << QStringLiteral("7— Закон") << QStringLiteral("Закон");
        // Numbering with nothing after it gives an empty text, and questionStart then equals the
        // line's length: 2 here, 5 in the next row, whose closing blank is skipped as well.
        QTest::newRow("numbering only") << QStringLiteral("7:") << QString();
        QTest::newRow("bracketed numbering only") << QStringLiteral(" 12) ") << QString();
        QTest::newRow("bullet •") << QStringLiteral("•Закон Ома") << QStringLiteral("Закон Ома");
        QTest::newRow("bullet ·") << QStringLiteral("· Закон Ома") << QStringLiteral("Закон Ома");
        QTest::newRow("bullet -") << QStringLiteral("- \"Цитата\"") << QStringLiteral("\"Цитата\"");
        // A dash with a blank after it is a bullet even before a number, while "-5 °C" above keeps
        // its sign because the digit follows directly.
        QTest::newRow("bullet –") << QStringLiteral("– 1812 год") << QStringLiteral("1812 год");
        QTest::newRow("bullet —") << QStringLiteral("—\tЗакон") << QStringLiteral("Закон");
        QTest::newRow("bullet *") << QStringLiteral("* (a+b)²") << QStringLiteral("(a+b)²");
        // Bullets as word processors write them, a tab after them.
        for (const char16_t* bullet :
             {u"◦", u"▪", u"→", u"✓", u"§", u"\uF0B7", u"\uF0A7", u"\uF0D8", u"->", u"•\u00A0"}) {
            // fromUtf16 without a length reads up to the terminating zero, which lets a marker be
            // longer than one character, as "->" and the bullet with a no-break space are.
            const QString marker = QString::fromUtf16(bullet);
            QTest::addRow("%s and a tab", qPrintable(marker))
                << marker + QStringLiteral("\tЗакон Ома") << QStringLiteral("Закон Ома");
        }
        // These signs are bullets with a mere blank after them. The list is narrower than the one
        // for tabs: signs such as "→" and "§" are absent, as they may open a sentence.
        for (const char16_t* bullet : {u"◦", u"▪", u"●", u"■", u"□", u"►", u"➢", u"✓"}) {
            const QString marker = QString::fromUtf16(bullet);
            QTest::addRow("%s and a blank", qPrintable(marker))
                << QStringLiteral("  ") + marker + QStringLiteral(" «Импульс»")
                << QStringLiteral("«Импульс»");
        }
        // Stripping is done once and not repeated: the first "- " goes, questionStart is 2, and
        // the second dash is left as text.
        QTest::newRow("one bullet only")
            << QStringLiteral("- - Закон") << QStringLiteral("- Закон");
        QTest::newRow("leading blanks") << QStringLiteral(" \t Закон") << QStringLiteral("Закон");
        // Digits followed by just a blank are no numbering, so the leading blank alone goes and
        // questionStart is 1.
        QTest::newRow("digits and blanks") << QStringLiteral(" 12 34") << QStringLiteral("12 34");
        QTest::newRow("empty") << QString() << QString();
    }
    void questionText() {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QCOMPARE(QuestionFile::questionText(line), text);
        // Ties the two functions together: the text must be the tail of the line from
        // questionStart on, with nothing cut at the end. "12) Что такое сила?" loses 4 characters,
        // so the start is 4.
        QCOMPARE(QuestionFile::questionStart(line), int(line.size() - text.size()));
    }

    // Letters and blanks stay, while digits, tabs and quotes go, and so does Ё although it is a
    // letter. The last character is dropped whatever it is, which the row "ab" shows on its own;
    // in the entries with a count it is a digit that would go anyway.
    void lettersAndBlanks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("name, tab, count")
            << QStringLiteral("Физика 2\t15") << QStringLiteral("Физика ");
        QTest::newRow("last character is dropped") << QStringLiteral("ab") << QStringLiteral("a");
        QTest::newRow("quotes and Ё go") << QStringLiteral("\"Ёж\" 1\t3") << QStringLiteral("ж ");
        QTest::newRow("empty") << QString() << QString();
    }
    void lettersAndBlanks() {
        QFETCH(QString, entry);
        QFETCH(QString, proposed);
        QCOMPARE(QuestionFile::lettersAndBlanks(entry), proposed);
    }

    // This count goes by paragraphs and differs from countInFile: an empty paragraph in the middle
    // counts, and just one empty paragraph at the end is left out. "a\n\n" makes three paragraphs
    // and gives 2, where countInFile would find a single question.
    void questionCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("a") << 1;
        QTest::newRow("final break not counted") << QStringLiteral("a\nb\n") << 2;
        QTest::newRow("empty line in the middle counts") << QStringLiteral("a\n\nb") << 3;
        QTest::newRow("only a break") << QStringLiteral("\n") << 1;
        QTest::newRow("two final breaks") << QStringLiteral("a\n\n") << 2;
    }
    void questionCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QTextDocument document;
        // insertText turns each "\n" into a new paragraph, so the document gets one paragraph more
        // than the text has breaks. Even the empty document has one, which must count as 0.
        QTextCursor(&document).insertText(text);
        QCOMPARE(QuestionFile::questionCount(document), count);
    }

    // Lines of blanks are no questions, wherever they stand; a line break ends a question as a
    // paragraph's end does, but not in a list item or a table row. Each row: the paragraphs (a
    // kind's initial before each: P paragraph, L list item, T table row), then every question as
    // its paragraph's number, a colon and its text.
    void questions_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("questions");
        const QString lineBreak(QChar::LineSeparator);
        QTest::newRow("empty file") << QStringList{"P"} << QStringList{};
        QTest::newRow("final break") << QStringList{"Pa", "Pb", "P"} << QStringList{"0:a", "1:b"};
        QTest::newRow("blank line in the middle")
            << QStringList{"Pa", "P", "Pb"} << QStringList{"0:a", "2:b"};
        QTest::newRow("second blank line at the end")
            << QStringList{"Pa", "Pb", "P", "P"} << QStringList{"0:a", "1:b"};
        QTest::newRow("blanks, tab, no-break space")
            << QStringList{"P ", "Pa", "P\t \u00A0", "Pb"} << QStringList{"1:a", "3:b"};
        // Blankness is judged on the whole line, before numbering is stripped. "7." is therefore a
        // question, with an empty text.
        QTest::newRow("numbering only is a question")
            << QStringList{"P7.", "P"} << QStringList{"0:"};
        QTest::newRow("a picture is a question")
            << QStringList{"P" + QString(QChar::ObjectReplacementCharacter)}
            << QStringList{"0:" + QString(QChar::ObjectReplacementCharacter)};
        QTest::newRow("three lines of one paragraph")
            << QStringList{"P1. Сила" + lineBreak + "2) Масса" + lineBreak + "• «Импульс»", "Pd"}
            << QStringList{"0:Сила", "0:Масса", "0:«Импульс»", "1:d"};
        // The breaks cut this paragraph into six parts: empty, "a", a blank, empty, "b", empty.
        // Two of them hold more than blanks, and both report paragraph 0.
        QTest::newRow("blank parts between breaks")
            << QStringList{"P" + lineBreak + "a" + lineBreak + " " + lineBreak + lineBreak + "b" +
                           lineBreak}
            << QStringList{"0:a", "0:b"};
        QTest::newRow("a list item goes on over its breaks")
            << QStringList{"La" + lineBreak + "b", "Lc"}
            << QStringList{"0:a" + lineBreak + "b", "1:c"};
        QTest::newRow("a table row goes on over its breaks")
            << QStringList{"T1\ta" + lineBreak + "b\tc", "Pd" + lineBreak + "e"}
            << QStringList{"0:1\ta" + lineBreak + "b\tc", "1:d", "1:e"};
        // A weight mark ends a question and is no part of its text (shown here as "@weight").
        QTest::newRow("weight marks")
            << QStringList{"P1. Закон Ома {3}", "PСила{9}  ", "PИмпульс {1}",
                           "Pа) Масса" + lineBreak + "Вес {2}", "P{4}"}
            << QStringList{"0:Закон Ома@3", "1:Сила@9", "2:Импульс",
                           "3:а) Масса",    "3:Вес@2",  "4:@4"};
        // A mark needs a single digit from 1 to 9 in braces at the end of the line, blanks after
        // it aside. Zero, two digits, a letter, or text after the brace leave it as ordinary text,
        // and a tab with a digit means nothing outside a table row.
        QTest::newRow("no weight marks")
            << QStringList{"PВопрос {0}", "PВопрос {10}", "PМножество {x}", "PВопрос {2} и ещё",
                           "PВопрос\t5"}
            << QStringList{"0:Вопрос {0}", "1:Вопрос {10}", "2:Множество {x}", "3:Вопрос {2} и ещё",
                           "4:Вопрос\t5"};
        // The last cell is read without its blanks, so " 7 " gives 7, and the cell leaves the text
        // together with the tab before it. "17" has two digits and the empty cell has none, so
        // both rows keep their full text.
        QTest::newRow("a table row's last cell of one digit is its weight")
            << QStringList{"T1\tЗакон Ома\t 7 ", "TЗакон Ома\t17", "TСила\t\t"}
            << QStringList{"0:1\tЗакон Ома@7", "1:Закон Ома\t17", "2:Сила\t\t"};
    }
    void questions() {
        QFETCH(QStringList, lines);
        FormattedLines file;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Ends the previous line before a new one begins, not after each, so that the lines in
            // the file equal the strings in the row. A closing endLine would add an empty last
            // line.
            if (i > 0)
                file.endLine();
            // The first character is the kind's initial and never reaches the file; "P" alone
            // gives an empty paragraph. The kind is set after the text because setLastLineKind
            // works on the line at the end of the file.
            file.appendText(QStringView(lines[i]).sliced(1), QTextCharFormat());
            file.setLastLineKind(lines[i][0] == u'L'   ? LineKind::ListItem
                                 : lines[i][0] == u'T' ? LineKind::TableRow
                                                       : LineKind::Paragraph);
        }
        QStringList found;
        // Weight 1 is left out of the printed form, so "Импульс {1}" looks the same as a line with
        // no mark. The row still proves that the mark was removed from the text.
        for (const QuestionFile::Question& q : QuestionFile::questions(file))
            found << QString::number(q.line) + u':' + QuestionFile::questionText(file, q) +
                         (q.weight != 1 ? u'@' + QString::number(q.weight) : QString());
        QTEST(found, "questions");
    }

    // A run copies a question as the part of its line between the breaks, in its formats.
    void copyingAQuestionTakesItsPartOfTheLine() {
        FormattedLines file;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // The three calls build a single line, since endLine isn't called. The first question,
        // "ab", crosses a change of format in its middle, and the first break lies inside the bold
        // run.
        file.appendText(u"1. a", QTextCharFormat());
        file.appendText(u"b\u2028", bold);
        file.appendText(u"2. cd\u2028e", QTextCharFormat());
        const std::vector<QuestionFile::Question> questions = QuestionFile::questions(file);
        QCOMPARE(int(questions.size()), 3);
        QTextDocument document;
        QTextCursor cursor(&document);
        for (const QuestionFile::Question& q : questions) {
            // from and to are offsets in the line that already leave out numbering and breaks: the
            // numbers and U+2028 don't show up in the expected "ab|cd|e|".
            file.insertLine(cursor, q.line, q.from, q.to);
            cursor.insertText(QStringLiteral("|"));
        }
        QCOMPARE(document.toPlainText(), QStringLiteral("ab|cd|e|"));
        QTextCursor second(&document);
        // charFormat describes the character before the cursor. Position 2 thus reads the bold
        // "b", and position 4 reads the "c" after the bar, which must not have taken over the
        // bold.
        second.setPosition(2);
        QCOMPARE(second.charFormat().fontWeight(), int(QFont::Bold));
        second.setPosition(4);
        QCOMPARE(second.charFormat().fontWeight(), int(QFont::Normal));
    }

    // The lines of the editor's document by the same rule, numbered over the whole document.
    void linesOfADocument() {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("a\u2028b\nc\u2028"));
        QTextBlockFormat listItem;
        listItem.setProperty(kLineKindProperty, int(LineKind::ListItem));
        cursor.insertBlock(listItem);
        cursor.insertText(QStringLiteral("d\u2028e"));
        cursor.insertTable(1, 1, QTextTableFormat());
        cursor.insertText(QStringLiteral("f\u2028g"));
        // Leaves the table cell for the paragraph that follows the table, so that "h" tests
        // numbering after a table.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("h"));
        // Finds a letter, asks for the line around it and shows the number with the text from
        // start to end. Both are positions in the whole document, not in the block. It relies on
        // each letter occurring once, as find stops at the first hit.
        const auto lineOf = [&](QChar c) {
            const int at = document.find(QString(c)).selectionStart();
            const QuestionFile::DocumentLine line = QuestionFile::lineAt(document, at);
            QTextCursor text(&document);
            text.setPosition(line.start);
            text.setPosition(line.end, QTextCursor::KeepAnchor);
            return QStringLiteral("%1 %2").arg(line.number).arg(text.selectedText());
        };
        QCOMPARE(lineOf(u'a'), QStringLiteral("0 a"));
        QCOMPARE(lineOf(u'b'), QStringLiteral("1 b"));
        QCOMPARE(lineOf(u'c'), QStringLiteral("2 c"));
        // after c's break, the empty line before the list item
        QCOMPARE(
            QuestionFile::lineAt(document, document.find(QStringLiteral("c")).selectionStart() + 2)
                .number,
            3);
        QCOMPARE(lineOf(u'd'), QStringLiteral("4 d\u2028e"));
        // Asking from behind the break must give the same start as asking from "d": in a list item
        // the break doesn't open a new line.
        QCOMPARE(lineOf(u'e'), QStringLiteral("4 d\u2028e"));
        QCOMPARE(lineOf(u'f'), QStringLiteral("5 f\u2028g"));
        QCOMPARE(lineOf(u'h'), QStringLiteral("6 h"));
    }

    void readingAppliesTheProjectFont() {
        FileFixtures::writeBytes(
            path("f.vop"), "{\\rtf1{\\fonttbl{\\f0 Courier;}}\\f0\\fs20 a{\\b b}\\par\\par c}");
        FormattedLines lines;
        // RTF gives sizes in half-points, so \fs20 is 10 points. The project's 14 and its family
        // must replace what the file says, while the bold of "b" survives.
        QVERIFY(QuestionFile::readQuestions(lines, path("f.vop"),
                                            QStringLiteral("Liberation Serif"), 14));
        QTextDocument document;
        copyAllLines(lines, document);
        QCOMPARE(document.toPlainText(), QStringLiteral("ab\n\nc"));
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            // A fragment is a run of one format, so "a" and "b" come separately. The weight check
            // works both ways: "b" must be bold and nothing else may be. The empty paragraph has
            // no fragments and is passed over.
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                QCOMPARE(f.fontFamilies().toStringList(),
                         QStringList{QStringLiteral("Liberation Serif")});
                QCOMPARE(f.fontPointSize(), 14.0);
                QCOMPARE(f.fontWeight() == QFont::Bold, it.fragment().text() == u"b");
            }
        }

        // a damaged project's size of 0 leaves the file's sizes
        QVERIFY(QuestionFile::readQuestions(lines, path("f.vop"), QString(), 0));
        // The same lines object held the text at 14 points from the first read. Finding 10 points
        // at the first letter also proves that a second read replaces the old lines instead of
        // adding to them.
        QTextDocument again;
        copyAllLines(lines, again);
        QTextCursor first(&again);
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontPointSize(), 10.0);
    }

    // A failed read returns false and leaves the caller's lines as they were, both for a path that
    // doesn't exist and for a folder in place of a file. The count has no way to report failure
    // and gives 0.
    void readingAMissingFileChangesNothing() {
        FormattedLines lines;
        lines.appendText(u"kept", QTextCharFormat());
        QVERIFY(
            !QuestionFile::readQuestions(lines, path("missing.vop"), QStringLiteral("Arial"), 12));
        QVERIFY(!QuestionFile::readQuestions(lines, m_dir.path(), QStringLiteral("Arial"), 12));
        QCOMPARE(lines.lineText(0), QStringLiteral("kept"));
        QCOMPARE(QuestionFile::countInFile(path("missing.vop")), 0);
        QCOMPARE(QuestionFile::countInFile(QString()), 0);
    }

    // The count the project list shows is what a run draws from, in either format.
    void countInFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("text, final CR LF")
            << QStringLiteral("a.txt") << QByteArray("a\r\nb\r\n") << 2;
        QTest::newRow("text, no final break")
            << QStringLiteral("a.txt") << QByteArray("a\r\nb") << 2;
        // A lone CR ends a line just as CR LF does. The second of the closing CRs makes an empty
        // line, which isn't counted.
        QTest::newRow("text, CR only") << QStringLiteral("a.txt") << QByteArray("a\rb\r\r") << 2;
        QTest::newRow("text, blank line in the middle")
            << QStringLiteral("a.txt") << QByteArray("a\r\n\r\nb\r\n") << 2;
        QTest::newRow("text, blank lines at the end")
            << QStringLiteral("a.txt") << QByteArray("a\r\n \r\n\r\n\r\n") << 1;
        QTest::newRow("text, empty") << QStringLiteral("a.txt") << QByteArray() << 0;
        QTest::newRow("text in a .vop") << QStringLiteral("a.vop") << QByteArray("1\n2\n3") << 3;
        QTest::newRow("rtf, final par")
            << QStringLiteral("a.vop") << QByteArray("{\\rtf1 a\\par b\\par }") << 2;
        QTest::newRow("rtf, final par then formatting")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par\\pard\\f0\\fs20 }") << 1;
        QTest::newRow("rtf, hidden last line")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par{\\v b}}") << 1;
        // The first blank after \par merely ends the control word; the second is text and makes a
        // last paragraph of one blank.
        QTest::newRow("rtf, blank last line is no question")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par  }") << 1;
        QTest::newRow("rtf, empty paragraph in the middle")
            << QStringLiteral("a.vop") << QByteArray("{\\rtf1 a\\par\\par\\tab\\par b}") << 2;
        QTest::newRow("rtf, picture last")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\par{\\pict\\pngblip 00}}") << 2;
        QTest::newRow("rtf, table rows")
            << QStringLiteral("a.rtf")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx9\\intbl 1\\cell Q\\cell\\row\\trowd\\cellx9\\intbl "
                   "2\\cell R\\cell\\row}")
            << 2;
        QTest::newRow("rtf, empty table cell row")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1\\intbl\\cell\\row}") << 0;
        // A vertical tab acts as a line break within a paragraph: "a" and "b" share one, "c" has
        // its own, and the final tab leaves an empty part that adds nothing.
        QTest::newRow("text, vertical tab")
            << QStringLiteral("a.txt") << QByteArray("a\vb\r\nc\v") << 3;
        QTest::newRow("text, line separator in UTF-8")
            << QStringLiteral("a.txt") << QByteArray("\xd0\x90\xe2\x80\xa8\xd0\x91") << 2;
        // All three ways to write a break in RTF: \line, \line in a group of its own, and the
        // character 8232, whose "?" is the stand-by for readers without Unicode. The last two are
        // adjacent, so an empty part lies between them and isn't counted.
        QTest::newRow("rtf, three lines of one paragraph")
            << QStringLiteral("a.rtf")
            << QByteArray("{\\rtf1\\pard\\plain 1. a\\line 2. b{\\line}\\u8232?3. c\\par}") << 3;
        QTest::newRow("rtf, blank lines between breaks")
            << QStringLiteral("a.rtf") << QByteArray("{\\rtf1 a\\line\\line  \\line b\\line\\par}")
            << 2;
        // Two list items give 2 in spite of their breaks. \pard then ends the list, so "e" and "f"
        // count separately and make 4.
        QTest::newRow("rtf, list items go on over their breaks")
            << QStringLiteral("a.rtf")
            << QByteArray("{\\rtf1{\\listtext 1.\\tab}\\pard\\ls1\\fi-360\\li720 a\\line b\\par"
                          "{\\listtext 2.\\tab}c\\line d\\par\\pard e\\line f\\par}")
            << 4;
        QTest::newRow("rtf, WordPad's bullets go on over their breaks")
            << QStringLiteral("a.rtf")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\pard"
                   "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}"
                   "\\fi-720\\li720 a\\line b\\par{\\pntext\\f1\\'b7\\tab}c\\par\\pard d\\line "
                   "e\\par}")
            << 4;
        QTest::newRow("rtf, a table cell goes on over its breaks")
            << QStringLiteral("a.rtf")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl 1\\cell a\\line "
                          "b\\cell\\row\\pard c\\line d\\par}")
            << 3;
        // The first paragraph gives three questions, and its closing w:cr leaves an empty part.
        // The page break splits the second one into "d" and "e", which brings the total to 5.
        QTest::newRow("Word, three lines of one paragraph")
            << QStringLiteral("a.docx")
            << wordDocument("<w:p><w:r><w:t>1. a</w:t><w:br/><w:t>2. b</w:t></w:r><w:r>"
                            "<w:br w:type=\"textWrapping\" w:clear=\"all\"/><w:t>3. "
                            "c</w:t><w:cr/></w:r></w:p>"
                            "<w:p><w:r><w:t>d</w:t><w:br w:type=\"page\"/><w:t>e</w:t></w:r></w:p>")
            << 5;
        // The numbering comes from the paragraph itself in the first item and from the style "L"
        // in the second. The third has that style too, but its numId of 0 switches the numbering
        // off, so its break does end a question: 1 + 1 + 2.
        QTest::newRow("Word, a list item goes on over its breaks")
            << QStringLiteral("a.docx")
            << wordDocument("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                            "</w:numPr></w:pPr><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r></w:p>"
                            "<w:p><w:pPr><w:pStyle w:val=\"L\"/></w:pPr><w:r><w:t>c</w:t><w:br/>"
                            "<w:t>d</w:t></w:r></w:p>"
                            "<w:p><w:pPr><w:pStyle w:val=\"L\"/><w:numPr><w:numId w:val=\"0\"/>"
                            "</w:numPr></w:pPr><w:r><w:t>e</w:t><w:br/><w:t>f</w:t></w:r></w:p>",
                            "<w:style w:type=\"paragraph\" w:styleId=\"L\"><w:pPr><w:numPr>"
                            "<w:numId w:val=\"2\"/></w:numPr></w:pPr></w:style>")
            << 4;
        QTest::newRow("Word, a table cell goes on over its breaks")
            << QStringLiteral("a.docx")
            << wordDocument("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r>"
                            "</w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t>c</w:t><w:br/><w:t>d</w:t>"
                            "</w:r></w:p>")
            << 3;
        QTest::newRow("OpenDocument, line breaks in and out of spans")
            << QStringLiteral("a.odt")
            << openDocument("<text:p>a<text:span>b<text:line-break/>c</text:span><text:line-break/>"
                            "d</text:p>")
            << 3;
        QTest::newRow("OpenDocument, a list item goes on over its breaks")
            << QStringLiteral("a.odt")
            << openDocument("<text:list><text:list-item><text:p>a<text:line-break/>b</text:p>"
                            "</text:list-item></text:list><text:p>c<text:line-break/>d</text:p>")
            << 3;
        QTest::newRow("OpenDocument, a table cell goes on over its breaks")
            << QStringLiteral("a.odt")
            << openDocument("<table:table><table:table-row><table:table-cell><text:p>a"
                            "<text:line-break/>b</text:p></table:table-cell></table:table-row>"
                            "</table:table>")
            << 1;
        // In a .txt file the RTF signature alone doesn't make it RTF: the markup is read as one
        // line of plain text. The next row adds a zero byte, and the same content is then read as
        // RTF with two paragraphs.
        QTest::newRow("rtf in a .txt")
            << QStringLiteral("b.txt") << QByteArray("{\\rtf1 a\\par b}") << 1;
        // The length is passed because the literal holds a zero byte, at which QByteArray would
        // otherwise stop. It has to be changed along with the text.
        QTest::newRow("rtf with a zero byte in a .txt")
            << QStringLiteral("c.txt") << QByteArray("{\\rtf1 a\\par b\0}", 16) << 2;
    }
    void countInFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        FileFixtures::writeBytes(path(name), bytes);
        QCOMPARE(QuestionFile::countInFile(path(name)), count);
        // The three checks use the same file but different code, and the first one to fail tells
        // which route left the rule. The font and size given to the reader have no bearing on the
        // count.
        QCOMPARE(nonBlankLinesInTheEditor(path(name)), count);
        FormattedLines lines;
        QVERIFY(QuestionFile::readQuestions(lines, path(name), QStringLiteral("Arial"), 12));
        QCOMPARE(int(QuestionFile::questions(lines).size()), count);
    }

    // The list's count agrees with the lines the editor shows of the same file.
    void countInFileAgreesOverTheCorpus() {
        const QString folder = TestPaths::corpusDir() + QStringLiteral("/rtf");
        QUORVANDEL_REQUIRE(QDir(folder).exists(),
                           QStringLiteral("the RTF corpus is not at hand: ") + folder);
        int files = 0;
        for (QDirIterator it(folder, {QStringLiteral("*.rtf")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            // Names the file on failure; the two numbers alone would not tell which of the many
            // files disagrees.
            QVERIFY2(QuestionFile::countInFile(file) == nonBlankLinesInTheEditor(file),
                     qPrintable(file));
            ++files;
        }
        // Guards against a walk that finds few files or none, in which case the loop would pass
        // without having compared much.
        QVERIFY(files > 50);
    }
};

// Supplies main() with the application object that fonts and text documents need. The .moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestQuestionFile)
#include "tst_questionfile.moc"
