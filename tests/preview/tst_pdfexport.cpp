// The sheets printed into PDF from the command line: --export of a document and --generate into
// a .pdf file, read back with poppler's tools.
#include "app/CommandLine.h"
#include "support/FileFixtures.h"
#include "support/PdfText.h"
#include "support/ProgramRun.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"
#include "text/PageMark.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Quorvandel;

namespace {

// Tickets of a head and two questions, each ended by the page mark and its empty line.
QString writeTickets(const QTemporaryDir& dir, int count) {
    // Each ticket adds five entries, so the joined text has one paragraph per entry and ends on an
    // empty one: five tickets give 25 paragraphs, with the mark as the fourth of each group.
    QStringList lines;
    for (int t = 1; t <= count; ++t)
        lines << QStringLiteral("Билет %1").arg(t) << QStringLiteral("1. Первый вопрос")
              << QStringLiteral("2. Второй вопрос") << PageMark::line() << QString();
    QTextDocument document;
    DocumentDefaults::apply(document);
    document.setPlainText(lines.join(QLatin1Char('\n')));
    // The file lies in the caller's temporary directory, which is deleted when that object goes
    // out of scope, so the directory must outlive the program run that reads this path.
    const QString path = dir.filePath(QStringLiteral("tickets.rtf"));
    DocumentIo::save(path, document);
    return path;
}

// Tickets as a project makes them: a bold caption in 14 points, three long questions and a
// signature in 12.
QString writeProjectTickets(const QTemporaryDir& dir, int count) {
    QTextDocument document;
    DocumentDefaults::apply(document);
    QTextCursor cursor(&document);
    QTextCharFormat caption;
    caption.setFontPointSize(14);
    caption.setFontWeight(QFont::Bold);
    QTextCharFormat text;
    text.setFontPointSize(12);
    for (int t = 1; t <= count; ++t) {
        // A new document already holds one empty paragraph, which takes the first caption. Later
        // tickets open their own, so the paragraph added after the mark stays empty: ticket 1
        // fills paragraphs 0 to 5, 6 stays empty and ticket 2 begins at 7.
        if (t > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("ПРОВЕРОЧНАЯ РАБОТА N %1").arg(t), caption);
        for (int q = 1; q <= 3; ++q) {
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("%1. Объясните закон сохранения энергии и приведите "
                                             "примеры из жизни и техники")
                                  .arg(q),
                              text);
        }
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Преподаватель ________"), text);
        cursor.insertBlock();
        // The empty format is passed explicitly; without it the mark would take on the 12-point
        // format of the signature before it.
        cursor.insertText(PageMark::line(), QTextCharFormat());
        cursor.insertBlock();
    }
    const QString path = dir.filePath(QStringLiteral("project.rtf"));
    DocumentIo::save(path, document);
    return path;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, calling it once per row. parse() calls the parser directly, while the other tests start
// the program and judge it by exit code, error output and the file it leaves.
class TestPdfExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row must give its values in the order and types of the columns. Rows that are not valid
    // fill the remaining columns with placeholders, since parse() returns before comparing them.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("margins"); // left, top, right, bottom
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("numbering");
        const QString e = QStringLiteral("--export");
        const QList<int> ten{10, 10, 10, 10};
        QTest::newRow("defaults") << QStringList{e, "d.rtf", "o.pdf"} << true << 1 << ten << false
                                  << false;
        // Four different margins reveal any two sides that get swapped, and the upper-case
        // extension has to be accepted as well.
        QTest::newRow("everything")
            << QStringList{e,           "d.rtf",   "o.PDF",       "--columns",  "3",
                           "--margins", "5,6,7,8", "--landscape", "--numbering"}
            << true << 3 << QList<int>{5, 6, 7, 8} << true << true;
        QTest::newRow("not a pdf")
            << QStringList{e, "d.rtf", "o.rtf"} << false << 0 << ten << false << false;
        QTest::newRow("no output")
            << QStringList{e, "d.rtf"} << false << 0 << ten << false << false;
        // Five columns are accepted in exportsTheSheets(), so this row pins the first number past
        // the limit.
        QTest::newRow("six columns") << QStringList{e, "d.rtf", "o.pdf", "--columns", "6"} << false
                                     << 0 << ten << false << false;
        QTest::newRow("three margins") << QStringList{e, "d.rtf", "o.pdf", "--margins", "1,2,3"}
                                       << false << 0 << ten << false << false;
        // Four values are given, so the count is right and only the minus sign is left as the
        // ground for refusal.
        QTest::newRow("negative margin")
            << QStringList{e, "d.rtf", "o.pdf", "--margins", "1,-2,3,4"} << false << 0 << ten
            << false << false;
        // The option stands last, so the parser has to notice the end of the list instead of
        // reading a value after it.
        QTest::newRow("columns without value")
            << QStringList{e, "d.rtf", "o.pdf", "--columns"} << false << 0 << ten << false << false;
        QTest::newRow("unknown option")
            << QStringList{e, "d.rtf", "o.pdf", "--colour"} << false << 0 << ten << false << false;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(int, columns);
        QFETCH(QList<int>, margins);
        QFETCH(bool, landscape);
        QFETCH(bool, numbering);
        const CommandLine command = CommandLine::parse(arguments);
        if (!valid) {
            QCOMPARE(command.mode, CommandLine::Mode::BadUsage);
            QVERIFY(!command.error.isEmpty());
            return;
        }
        QCOMPARE(command.mode, CommandLine::Mode::Export);
        QCOMPARE(command.file, QStringLiteral("d.rtf"));
        // Reached for valid rows only: "no output" has just two arguments, for which at(2) would
        // be out of range. The comparison also requires "o.PDF" to keep its case.
        QCOMPARE(command.output, arguments.at(2));
        const PrintSettings& p = command.print;
        QCOMPARE(p.columns, columns);
        // The outer parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE((QList<int>{p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}), margins);
        QCOMPARE(p.landscape, landscape);
        QCOMPARE(p.numberSheets, numbering);
    }

    // The document has five tickets, so the expected pages are five divided by the columns,
    // rounded up: 5, 3 and 1 for one, two and five columns.
    void exportsTheSheets_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("firstPage");
        QTest::addColumn<QStringList>("lastPage");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("notOnFirst");
        QTest::newRow("one per sheet") << QStringList{} << 5 << QStringList{"Билет 1"}
                                       << QStringList{"Билет 5"} << false << "Билет 2";
        // The third sheet holds ticket 5 alone, whose own text has no digit 3, so the "3" expected
        // there can come only from the sheet numbering.
        QTest::newRow("two per sheet, numbered")
            << QStringList{"--columns", "2", "--numbering"} << 3
            << QStringList{"Билет 1", "Билет 2"} << QStringList{"Билет 5", "3"} << false
            << "Билет 3";
        // First and last page are the same here. All five tickets belong on it, so the text that
        // must be absent is a ticket that writeTickets() does not make.
        QTest::newRow("five per sheet, landscape")
            << QStringList{"--columns", "5", "--landscape"} << 1
            << QStringList{"Билет 1", "Билет 5"} << QStringList{"Билет 3"} << true << "Билет 6";
    }
    // Five tickets to a portrait sheet: each in its own page slot, whole, its words whole, its
    // signature with it.
    void ticketsStayWholeAtFivePerSheet() {
        if (!PdfText::available())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        const ProgramRun::Result run =
            ProgramRun::run({QStringLiteral("--export"), writeProjectTickets(dir, 10), pdf,
                             QStringLiteral("--columns"), QStringLiteral("5")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Ten tickets at five to a sheet fill exactly two pages; one ticket taking a second slot
        // would push the count to three.
        QCOMPARE(PdfText::pageCount(pdf), 2);
        for (int page = 1; page <= 2; ++page) {
            const QString text = PdfText::pageText(pdf, page);
            QCOMPARE(text.count(QStringLiteral("ПРОВЕРОЧНАЯ")), 5);
            // The stem is part of the whole word, so it is found at least as often. Equal counts
            // mean that no caption was broken after the stem; a broken one would give 5 here but 4
            // above.
            QCOMPARE(text.count(QStringLiteral("ПРОВЕРОЧН")), 5);
            // A signature that slipped to the other page would give counts such as 4 and 6.
            QCOMPARE(text.count(QStringLiteral("Преподаватель")), 5);
        }
    }

    void exportsTheSheets() {
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        QFETCH(QStringList, firstPage);
        QFETCH(QStringList, lastPage);
        QFETCH(bool, landscape);
        QFETCH(QString, notOnFirst);
        if (!PdfText::available())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        // The document is written while the argument list is built, so it exists before the
        // program starts. The options follow the two file names.
        const ProgramRun::Result run = ProgramRun::run(
            QStringList{QStringLiteral("--export"), writeTickets(dir, 5), pdf} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Checked before the last page is read, because that page is looked up by the expected
        // number.
        QCOMPARE(PdfText::pageCount(pdf), pages);
        const QSizeF size = PdfText::pageSize(pdf);
        QCOMPARE(size.width() > size.height(), landscape);
        const QString first = PdfText::pageText(pdf, 1);
        const QString last = PdfText::pageText(pdf, pages);
        for (const QString& text : firstPage)
            QVERIFY2(first.contains(text), qPrintable(first));
        for (const QString& text : lastPage)
            QVERIFY2(last.contains(text), qPrintable(last));
        // The text keeps its size on paper: a word of the 8-point text is about 9 points high.
        const double height = PdfText::firstWordHeight(pdf, 1);
        // The bounds leave room for differences between fonts, yet text at half size, about 4.5
        // points, or at double size, about 18, falls outside. They are the same for one, two and
        // five columns, so columns must not shrink the text.
        QVERIFY2(height > 6 && height < 14, qPrintable(QString::number(height)));
        // The page mark ends every page: a ticket is never split across two sheets.
        QVERIFY2(!first.contains(notOnFirst), qPrintable(first));
    }

    // The labels of a list, which Qt's drawing does not show for Cyrillic letters or a list
    // that starts at another number, are printed before their items.
    void listLabelsArePrinted() {
        if (!PdfText::available())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
        QTemporaryDir dir;
        const QString document = dir.filePath(QStringLiteral("list.rtf"));
        // List 1 uses number format 58 from 1 and holds Alpha and Beta; list 2 uses format 1,
        // upper-case Roman, from 4 and holds Gamma. The paragraphs contain no labels themselves,
        // so any found in the PDF was made from the list tables.
        FileFixtures::writeBytes(
            document,
            "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}"
            "{\\*\\listtable{\\list{\\listlevel\\levelnfc58\\levelstartat1{\\leveltext\\'02\\'00);}"
            "\\fi-360\\li720}\\listid1}{\\list{\\listlevel\\levelnfc1\\levelstartat4{\\leveltext"
            "\\'02\\'00.;}\\fi-360\\li720}\\listid2}}{\\listoverridetable{\\listoverride\\listid1"
            "\\ls1}{\\listoverride\\listid2\\ls2}}\\fs28 "
            "\\pard\\fi-360\\li720\\ls1 Alpha\\par Beta\\par \\pard\\fi-360\\li720\\ls2 "
            "Gamma\\par}");
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        const ProgramRun::Result run = ProgramRun::run({QStringLiteral("--export"), document, pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString text = PdfText::pageText(pdf, 1);
        for (const char* label : {"а)", "б)", "IV."})
            QVERIFY2(text.contains(QString::fromUtf8(label)), qPrintable(text));
        // If "Alpha" were missing, its index would be -1 and the comparison would fail too, so
        // this also proves that the item was printed.
        QVERIFY2(text.indexOf(QStringLiteral("а)")) < text.indexOf(QStringLiteral("Alpha")),
                 qPrintable(text));
    }

    void failureWritesNothing() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        const QString empty = dir.filePath(QStringLiteral("empty.txt"));
        FileFixtures::writeBytes(empty, QByteArray("\r\n"));
        // Two different failures: a document that does not exist, and one that opens but holds
        // nothing except a line break. Both use the same output path, so a file left by the first
        // would be noticed at once.
        for (const QString& document : {dir.filePath(QStringLiteral("missing.rtf")), empty}) {
            const ProgramRun::Result run =
                ProgramRun::run({QStringLiteral("--export"), document, pdf});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.err.startsWith(QStringLiteral("quorvandel: ")));
            QVERIFY(!QFile::exists(pdf));
        }
    }
};

// QTEST_MAIN supplies main(). The generated file included after it holds the meta-object code of
// the class, which has to be compiled here because the class is declared in a source file.
QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
