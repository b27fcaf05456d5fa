#include "support/DocumentShape.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"
#include "text/TextBuilders.h"
#include "text/TextSink.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Quorvandel;

namespace {

// A reader's events written as words: "w:text" text, "P" paragraph end ("PL" of a list item,
// "PN" of an item only its list's label marks, "PT" of a table given as text), "T3" a table of
// three columns, "C" a cell's end ("C2" spanning two columns, "Cv" continuing the cell above), "R"
// a row's end, "E" the table's end, "D" the document's end ("DL" with a list item last, "DN" with
// an item its label alone marks).
void play(const QString& script, TextSink& sink) {
    RunFormat run;
    const ParagraphFormat paragraph;
    ParagraphFormat listItem;
    listItem.listItem = true;
    ParagraphFormat labelled;
    labelled.list.list = 1;
    ParagraphFormat inTable;
    inTable.inTable = true;
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u"w:")) {
            sink.text(word.mid(2), run, 1);
        } else if (word == u"P") {
            sink.paragraphEnd(paragraph);
        } else if (word == u"PL") {
            sink.paragraphEnd(listItem);
        } else if (word == u"PN") {
            sink.paragraphEnd(labelled);
        } else if (word == u"PT") {
            sink.paragraphEnd(inTable);
        } else if (word == u"DL") {
            sink.documentEnd(listItem);
        } else if (word == u"DN") {
            sink.documentEnd(labelled);
        } else if (word.startsWith(u'T')) {
            sink.tableStart(std::vector<int>(word.mid(1).toInt(), 1440));
        } else if (word.startsWith(u'C')) {
            CellSpan span;
            if (word == u"Cv")
                span.continuesAbove = true;
            else if (word.size() > 1)
                span.columns = word.mid(1).toInt();
            sink.cellEnd(paragraph, span);
        } else if (word == u"R") {
            sink.rowEnd();
        } else if (word == u"E") {
            sink.tableEnd();
        } else if (word == u"D") {
            sink.documentEnd(paragraph);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown event ") + word));
        }
    }
}

} // namespace

class TestTextBuilders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The three builders agree: the document shows tables as tables, lines read a table row as
    // one line, and the count is the number of those lines.
    void buildersAgreeOnTables_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("count");
        QTest::newRow("paragraphs") << "w:a P w:b D"
                                    << "a\nb"
                                    << "a\nb" << 2;
        QTest::newRow("table between paragraphs") << "w:a P T2 w:x C w:y C R w:z C C R E w:b D"
                                                  << "a\n[x|y/z|]\nb"
                                                  << "a\nx\ty\nz\nb" << 4;
        QTest::newRow("empty cells keep their tabs") << "T3 w:a C C w:c C R E D"
                                                     << "\n[a||c]\n"
                                                     << "a\t\tc\n"
                                                     << 1;
        QTest::newRow("paragraphs in a cell") << "T1 w:a P w:b C R E D"
                                              << "\n[a+b]\n"
                                              << "a b\n"
                                              << 1;
        QTest::newRow("span across columns") << "T3 w:a C2 w:b C R w:c C w:d C w:e C R E D"
                                             << "\n[a(1x2)|b/c|d|e]\n"
                                             << "a\tb\nc\td\te\n"
                                             << 2;
        QTest::newRow("merged down the rows") << "T2 w:a C w:b C R Cv w:d C R E D"
                                              << "\n[a(2x1)|b/d]\n"
                                              << "a\tb\n\td\n"
                                              << 2;
        QTest::newRow("more cells than the grid") << "T1 w:a C w:b C R E D"
                                                  << "\n[a|b]\n"
                                                  << "a\tb\n"
                                                  << 1;
        // Readers never send these; the builders still make something sensible of them.
        QTest::newRow("nested table is flattened") << "T1 w:a T1 w:b C R E C R E D"
                                                   << "\n[a+b+]\n"
                                                   << "a b\n"
                                                   << 1;
        QTest::newRow("cell end outside a table") << "w:a C w:b R E D"
                                                  << "a\nb"
                                                  << "a\nb" << 2;
        QTest::newRow("unclosed table") << "w:a P T2 w:x C w:y"
                                        << "a\n[x|y]\n"
                                        << "a\nx\ty" << 2;
    }
    void buildersAgreeOnTables() {
        QFETCH(QString, script);
        QFETCH(QString, document);
        QFETCH(QString, lines);
        QFETCH(int, count);

        QTextDocument built;
        TextBuilders::buildDocument(built, [&](TextSink& sink) { play(script, sink); });
        QCOMPARE(documentShape(built), document);
        QVERIFY(!built.isModified());
        QVERIFY(!built.isUndoAvailable());

        FormattedLines read;
        TextBuilders::buildLines(read, [&](TextSink& sink) { play(script, sink); });
        QCOMPARE(linesText(read), lines);
        QCOMPARE(TextBuilders::countLines([&](TextSink& sink) { play(script, sink); }), count);
    }

    // Each line knows whether it is a plain paragraph, a list item or a table row, and so does
    // each block of the document (by its format, or by the table it stands in); the question
    // rule divides only plain paragraphs at their line breaks.
    void linesKeepTheirKind_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("kinds"); // of every line: P, L or T
        QTest::newRow("paragraphs, list items, a table as text") << "w:a PL w:b PT w:c P w:d DL"
                                                                 << "LTPL";
        QTest::newRow("a table") << "w:a P T2 w:x C w:y C R E w:b D"
                                 << "PTP";
        // A reading cut short (a broken part) gives no document end: the paragraph it stopped
        // in is a plain one, whatever the paragraph before it was.
        QTest::newRow("an item its label alone marks") << "w:a PN w:b D"
                                                       << "LP";
        // A final empty line shows no label but is of its kind.
        QTest::newRow("an empty item last") << "w:a PN DN"
                                            << "LL";
        QTest::newRow("cut short after a list item") << "w:a PL w:b"
                                                     << "LP";
        QTest::newRow("cut short after a table as text") << "w:a PT w:b"
                                                         << "TP";
    }
    void linesKeepTheirKind() {
        QFETCH(QString, script);
        QFETCH(QString, kinds);
        const auto letter = [](LineKind kind) {
            return kind == LineKind::ListItem ? u'L' : kind == LineKind::TableRow ? u'T' : u'P';
        };

        FormattedLines lines;
        TextBuilders::buildLines(lines, [&](TextSink& sink) { play(script, sink); });
        QString found;
        for (int line = 0; line < lines.lineCount(); ++line)
            found += letter(lines.lineKind(line));
        QCOMPARE(found, kinds);

        QTextDocument built;
        TextBuilders::buildDocument(built, [&](TextSink& sink) { play(script, sink); });
        QString blocks;
        for (QTextBlock b = built.begin(); b.isValid(); b = b.next()) {
            // a table's cells are one line of the lines, as many blocks of the document
            if (QTextCursor(b).currentTable()) {
                QVERIFY(!QuestionFile::breaksEndQuestions(b));
                if (!blocks.endsWith(u'T'))
                    blocks += u'T';
                continue;
            }
            blocks += letter(LineKind(b.blockFormat().intProperty(kLineKindProperty)));
            QCOMPARE(QuestionFile::breaksEndQuestions(b), blocks.endsWith(u'P'));
        }
        QCOMPARE(blocks, kinds);
    }
};

QTEST_MAIN(TestTextBuilders)
#include "tst_textbuilders.moc"
