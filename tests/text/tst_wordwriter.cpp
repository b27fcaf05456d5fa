// What a Word document the program writes keeps: the program's own Word reader gives back the
// text and formats it was written from, python-docx (a reader of its own) finds the paragraphs,
// the runs' bold and italic and the tables' cells, and a page mark ends the page in Word as in the
// preview.
#include "editor/PageBreak.h"
#include "support/DocumentShape.h"
#include "support/DocumentText.h"
#include "support/PictureFixtures.h"
#include "support/Prerequisite.h"
#include "text/DocumentIo.h"
#include "text/DocumentPictures.h"
#include "text/DocumentTerms.h"
#include "text/ListLabels.h"
#include "text/PageMark.h"
#include "text/office/PackageParts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace Quorvandel;

namespace {

using Build = void (*)(QTextDocument&);

// Only the family and the size are set; weight, slant and the rest stay unset, so they come from
// the document's default font unless the caller adds them, as the red run in formattedRuns does.
QTextCharFormat face(const QString& family, qreal points) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

// Each insertText names its format outright, so no run takes over the look of the one before it.
// The plain "x" and "H" lie between differently formatted runs, which puts a format change at both
// edges of the raised and the lowered "2".
void formattedRuns(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QTextCharFormat strike;
    strike.setFontStrikeOut(true);
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextCharFormat sub;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTextCharFormat coloured = face(QStringLiteral("Arial"), 16);
    coloured.setForeground(QColor(200, 10, 30));
    coloured.setFontWeight(QFont::Bold);
    coloured.setFontItalic(true);
    QTextCharFormat shaded;
    shaded.setBackground(QColor(255, 255, 0));
    cursor.insertText(QStringLiteral("plain "), QTextCharFormat());
    cursor.insertText(QStringLiteral("bold "), bold);
    cursor.insertText(QStringLiteral("italic "), italic);
    cursor.insertText(QStringLiteral("under "), underline);
    cursor.insertText(QStringLiteral("struck"), strike);
    cursor.insertText(QStringLiteral("x"), QTextCharFormat());
    cursor.insertText(QStringLiteral("2"), super);
    cursor.insertText(QStringLiteral("H"), QTextCharFormat());
    cursor.insertText(QStringLiteral("2"), sub);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Arial 16 red "), coloured);
    cursor.insertText(QStringLiteral("Courier 8"), face(QStringLiteral("Courier New"), 8));
    cursor.insertText(QStringLiteral(" marked"), shaded);
}

// The first setBlockFormat changes the block a new document already has. The later insertBlock
// calls hand over a whole block format, so nothing set for one paragraph carries over to the next.
void paragraphs(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("centred"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setRightMargin(30);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("right"));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLeftMargin(40);
    // A negative first-line indent makes a hanging paragraph: the body stands at 40 pixels, the
    // first line at 40 - 20 = 20.
    justified.setTextIndent(-20);
    justified.setTopMargin(8);
    justified.setBottomMargin(12);
    cursor.insertBlock(justified);
    cursor.insertText(QStringLiteral("hanging, justified, spaced"));
    QTextBlockFormat first;
    first.setTextIndent(25);
    first.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(first);
    cursor.insertText(QStringLiteral("first line, one and a half"));
    QTextBlockFormat exact;
    // The height is in pixels: 20 of them at 96 to the inch are 15 points, which is what the
    // paragraph's text says.
    exact.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(exact);
    cursor.insertText(QStringLiteral("exactly 15 pt"));
}

void table(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before"));
    QTextTable* t = cursor.insertTable(3, 3);
    const QStringList texts = {QStringLiteral("№"), QStringLiteral("Вопрос"),
                               QStringLiteral("Балл")};
    // The cells are filled before the merges below. Once merged, cellAt gives the same cell for
    // each position it covers, and filling it then would put several texts into one cell.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QTextCursor cell = t->cellAt(row, column).firstCursorPosition();
            cell.insertText(texts[column] + QString::number(row));
        }
    }
    // Two lines in one cell, a cell over two columns and one over two rows.
    QTextCursor two = t->cellAt(0, 1).lastCursorPosition();
    two.insertBlock();
    two.insertText(QStringLiteral("вторая строка"));
    // The two merges don't overlap: this one takes columns 0 and 1 of row 1, the next takes column
    // 2 of rows 1 and 2.
    t->mergeCells(1, 0, 1, 2);
    t->mergeCells(1, 2, 2, 1);
    // Moves out of the table to the block behind it, so that "after" is body text and the table
    // has a paragraph on both sides.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("after"));
}

// Two pictures come from encoded bytes, a PNG and a JPEG. The third is given as pixels with a size
// of 40 by 30, far from its own 4 by 3, so a size taken from the pixels instead of the format
// would show in readsBack.
void pictures(QTextDocument& document) {
    QTextCursor cursor(&document);
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QString error;
    DocumentPictures::PixelBudget budget;
    cursor.insertText(QStringLiteral("PNG "));
    cursor.insertImage(DocumentPictures::add(
        document, *DocumentPictures::fromKept(DocumentTerms::PictureKind::Png,
                                              imageBytes(red, "PNG"), budget, error)));
    cursor.insertText(QStringLiteral(" JPEG "));
    cursor.insertImage(DocumentPictures::add(
        document, *DocumentPictures::fromKept(DocumentTerms::PictureKind::Jpeg,
                                              imageBytes(red, "JPEG"), budget, error)));
    cursor.insertText(QStringLiteral(" drawn "));
    cursor.insertImage(DocumentPictures::addImage(document, red, QSizeF(40, 30)));
}

// Covers a list that doesn't start at one, a nested list with a prefix, a return to the outer list
// and a separate bulleted list. The item texts name the expected numbers: third, fourth, nested а
// and б, then fifth.
void lists(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Вопросы:"));
    // createList takes the cursor's current block into the new list, so a block is inserted first
    // to keep the heading line out of it.
    cursor.insertBlock();
    ListLabel decimal;
    decimal.suffix = QStringLiteral(")");
    decimal.hang = 360;
    QTextList* numbered = cursor.createList(ListLabels::listFormat(decimal, 0, 3, 1));
    cursor.insertText(QStringLiteral("третий"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("четвёртый"));
    cursor.insertBlock();
    ListLabel letters;
    letters.kind = ListLabel::LowerCyrillic;
    letters.prefix = QStringLiteral("4.");
    letters.suffix = QStringLiteral(")");
    letters.hang = 300;
    cursor.createList(ListLabels::listFormat(letters, 1, 1, 1));
    cursor.insertText(QStringLiteral("вложенный а"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("вложенный б"));
    cursor.insertBlock();
    // The new block was copied from the nested item and still belongs to that list. Adding it to
    // the first list moves it back there, so that it counts on as the fifth item instead of
    // starting a list of its own.
    numbered->add(cursor.block());
    cursor.insertText(QStringLiteral("пятый"));
    // An empty block format drops the list membership that a plain insertBlock() would copy, so
    // the bulleted list starts from an ordinary paragraph.
    cursor.insertBlock(QTextBlockFormat());
    ListLabel bullet;
    bullet.kind = ListLabel::Bullet;
    bullet.bullet = QStringLiteral("•");
    bullet.hang = 360;
    cursor.createList(ListLabels::listFormat(bullet, 0, 1, 2));
    cursor.insertText(QStringLiteral("пункт"));
}

// Makes two page breaks between three tickets. The first passes true and the second false;
// pageMarkEndsThePage expects the first mark to be written in white.
void pageMark(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Билет № 1"));
    insertPageBreak(cursor, true);
    cursor.insertText(QStringLiteral("Билет № 2"));
    insertPageBreak(cursor, false);
    cursor.insertText(QStringLiteral("Билет № 3"));
}

// The sentence goes beyond the plain letters: Ё and ё, angle quotes, a long dash and the number
// sign. It has no list and no picture, so partsAsWordHasThem also uses it as the document that
// needs no numbering part.
void cyrillic(QTextDocument& document) {
    QTextCursor(&document).insertText(
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ «ё» — №"));
}

void tabs(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextBlockFormat stops;
    stops.setTabPositions({QTextOption::Tab(120, QTextOption::LeftTab),
                           QTextOption::Tab(300, QTextOption::RightTab)});
    cursor.setBlockFormat(stops);
    cursor.insertText(QStringLiteral("a\tb\tc"));
    // U+2028 breaks the line inside the block, so this stays one paragraph. The blanks at both
    // ends matter because Word drops leading and trailing blanks of a text element unless the XML
    // marks them as preserved.
    cursor.insertText(QString(QChar(0x2028)) + QStringLiteral("  two blanks kept  "));
}

// A QTextDocument with nothing inserted still has one empty block, so the expected result is one
// empty paragraph rather than none.
void emptyDocument(QTextDocument&) {}

// A block's formats as a line: alignment, indents and spacing in twips, the label, then each
// run of like characters with its look.
QString blockLook(const QTextDocument& document, const QTextBlock& block) {
    // The left value adds the indent level times the document's indent width to the margin. A
    // reader may give back the same distance as a margin alone, and the two must compare equal. A
    // line height of type 0 is written as 0, whatever number is left in the format.
    const QTextBlockFormat f = block.blockFormat();
    using DocumentTerms::pixelsToTwips;
    QString line =
        QStringLiteral("align %1 left %2 right %3 first %4 before %5 after %6 line %7/%8")
            .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
            .arg(pixelsToTwips(f.leftMargin() + f.indent() * document.indentWidth()))
            .arg(pixelsToTwips(f.rightMargin()))
            .arg(pixelsToTwips(f.textIndent()))
            .arg(pixelsToTwips(f.topMargin()))
            .arg(pixelsToTwips(f.bottomMargin()))
            .arg(f.lineHeightType())
            .arg(f.lineHeightType() == 0 ? 0 : qRound(f.lineHeight()));
    line += QStringLiteral(" label [%1]").arg(ListLabels::labelText(block));
    QString last;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat c = it.fragment().charFormat();
        // Fills what the run leaves unset from the default font. A run that names the default
        // family and size then looks the same as one that names nothing, provided both documents
        // have the same default font.
        const QFont font = c.font().resolve(document.defaultFont());
        // A missing brush and a brush of style NoBrush both count as no colour, so they give
        // "auto" here and "none" for the background.
        const bool coloured =
            c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush;
        const bool shaded =
            c.hasProperty(QTextFormat::BackgroundBrush) && c.background().style() != Qt::NoBrush;
        // Weight is reduced to bold or not, with DemiBold as the threshold, so two weights on the
        // same side of it compare equal.
        const QString look =
            QStringLiteral(" {%1 %2 b%3 i%4 u%5 s%6 v%7 %8 %9 pic%10}")
                .arg(font.family())
                .arg(font.pointSizeF())
                .arg(font.weight() >= QFont::DemiBold)
                .arg(font.italic())
                .arg(font.underline())
                .arg(font.strikeOut())
                .arg(int(c.verticalAlignment()))
                .arg(coloured ? c.foreground().color().name() : QStringLiteral("auto"))
                .arg(shaded ? c.background().color().name() : QStringLiteral("none"))
                .arg(c.isImageFormat());
        // The look is written only where it differs from the fragment before. Neighbouring
        // fragments that look alike then give the same line as one longer fragment, and a reader
        // that splits runs differently still passes.
        if (look != last)
            line += look;
        last = look;
        line += it.fragment().text();
    }
    return line;
}

QStringList looks(const QTextDocument& document) {
    QStringList lines;
    // The walk goes through the blocks in table cells too, so cell formats are compared along with
    // the body's. One line per block means that a lost or added block shows as a difference in
    // length.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << blockLook(document, b);
    return lines;
}

// Gives kind, rounded size and the first eight bytes in hex, for example "1 40x30
// 89504e470d0a1a0a" for a PNG. Without kept bytes the hex is empty and the line ends in a blank;
// readsBack recognises drawn pictures by that blank.
QString pictureLook(const QTextImageFormat& format) {
    return QStringLiteral("%1 %2x%3 %4")
        .arg(format.intProperty(DocumentTerms::PictureKindProperty))
        .arg(qRound(format.width()))
        .arg(qRound(format.height()))
        .arg(QString::fromLatin1(
            format.property(DocumentTerms::PictureDataProperty).toByteArray().left(8).toHex()));
}

// A python3 with python-docx, the Debian package's where the one found first lacks it.
QString pythonWithDocx() {
    // The first name is looked up on the PATH, the second is a fixed place. Each one is tried by
    // really importing docx, since an interpreter may be there without the module.
    for (const QString& python : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import docx")});
        // A program that can't be started makes waitForFinished return false, so a missing
        // interpreter just leads to the next candidate. The exit code counts only after a normal
        // exit, hence the check of the status before it.
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    return {};
}

// The body's paragraphs (text, page break before, runs with text as [text, bold, italic]) and
// tables (rows of cell texts) as python-docx reads them.
QJsonObject docxReads(const QString& python, const QString& path) {
    // With -c the path is argv[1]. bool() turns the None that python-docx gives for an inherited
    // bold or italic into False. Runs without text, such as a picture's, are dropped, as
    // expectedParagraph does. d.paragraphs leaves out the text in tables, and json.dumps escapes
    // non-ASCII letters, so Cyrillic doesn't depend on the encoding of the output.
    static const QString script = QStringLiteral(
        "import docx, json, sys\n"
        "d = docx.Document(sys.argv[1])\n"
        "paragraphs = [[p.text, bool(p.paragraph_format.page_break_before),\n"
        "               [[r.text, bool(r.bold), bool(r.italic)] for r in p.runs if r.text]]\n"
        "              for p in d.paragraphs]\n"
        "tables = [[[c.text for c in row.cells] for row in t.rows] for t in d.tables]\n"
        "print(json.dumps({'paragraphs': paragraphs, 'tables': tables}))\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, path});
    // A timeout or a failed script prints Python's error output and gives an empty object. A
    // successful reading has both keys even for an empty document, so the caller can tell the two
    // apart with isEmpty().
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// What python-docx should find in the document: text as Word's runs hold it (a tab as "\t", a
// line break as "\n", no pictures).
QString wordText(QString text) {
    // U+FFFC is the character Qt puts in the text where an inline picture stands.
    text.remove(QChar(0xFFFC));
    text.replace(QChar(0x2028), u'\n');
    return text;
}

// Builds the same triple as the Python script. Each fragment with text is expected as exactly one
// run, so a writer that splits a fragment at a tab or a line break would fail here.
QJsonArray expectedParagraph(const QTextBlock& block, bool pageBreak) {
    QJsonArray runs;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QString text = wordText(it.fragment().text());
        // A fragment holding just a picture is empty after wordText and has no entry, matching the
        // script's filter.
        if (text.isEmpty())
            continue;
        const QFont font = it.fragment().charFormat().font();
        runs.append(QJsonArray{text, font.weight() >= QFont::DemiBold, font.italic()});
    }
    return QJsonArray{wordText(block.text()), pageBreak, runs};
}

QString cellText(const QTextDocument& document, const QTextTableCell& cell) {
    QStringList lines;
    // Collects the blocks that begin within the cell and joins them with line breaks, as
    // python-docx does for a cell's paragraphs. Cell (0, 1) of the table gives "Вопрос0", a line
    // break and "вторая строка".
    for (QTextBlock b = document.findBlock(cell.firstPosition());
         b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
        lines << wordText(b.text());
    return lines.join(u'\n');
}

// The body outside tables, and the tables, as python-docx should read them; the blocks after a
// page mark's empty line start a page.
QJsonObject expectedReading(const QTextDocument& document) {
    QJsonArray paragraphs;
    QJsonArray tables;
    bool afterMark = false;
    bool due = false;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // Uses what the previous block left in the flags, so it must come before they are updated.
        // Traced: the mark sets afterMark; the empty block behind it has length 1, the block
        // separator alone, so it doesn't start a page but sets due; the next block starts the
        // page. If text follows the mark directly, that block starts it.
        const bool starts = due || (afterMark && b.length() > 1);
        // Needs afterMark as the previous block set it, so it must stay ahead of the next line.
        due = afterMark && b.length() == 1;
        afterMark = b.text() == PageMark::line();
        // Blocks in tables pass through the flags above but are left out here, because python-docx
        // lists body paragraphs apart from tables.
        if (!QTextCursor(b).currentTable())
            paragraphs.append(expectedParagraph(b, starts));
    }
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* t = qobject_cast<QTextTable*>(frame);
        if (!t)
            continue;
        QJsonArray rows;
        for (int row = 0; row < t->rows(); ++row) {
            QJsonArray cells;
            // cellAt returns the merged cell for each position it covers, so its text is repeated,
            // as row.cells repeats it in python-docx. In the test table the text of row 1's merged
            // cell stands in columns 0 and 1.
            for (int column = 0; column < t->columns(); ++column)
                cells.append(cellText(document, t->cellAt(row, column)));
            rows.append(cells);
        }
        tables.append(rows);
    }
    return {{QStringLiteral("paragraphs"), paragraphs}, {QStringLiteral("tables"), tables}};
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the one it is named after. The first two tests run once per builder; the last two look at the
// packed parts themselves.
class TestWordWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsBack_data();
    void readsBack();
    void pythonDocxReads_data();
    void pythonDocxReads();
    void partsAsWordHasThem();
    void pageMarkEndsThePage();
};

// The values are cast to Build because the streamed type must match the column's type. A bare
// function name would be deduced as a function, not as a pointer to one.
void TestWordWriter::readsBack_data() {
    QTest::addColumn<Build>("build");
    QTest::newRow("formatted runs") << Build(formattedRuns);
    QTest::newRow("alignment, indents, spacing") << Build(paragraphs);
    QTest::newRow("table") << Build(table);
    QTest::newRow("pictures") << Build(pictures);
    QTest::newRow("lists") << Build(lists);
    QTest::newRow("page marks") << Build(pageMark);
    QTest::newRow("Cyrillic") << Build(cyrillic);
    QTest::newRow("tabs and line breaks") << Build(tabs);
    QTest::newRow("empty") << Build(emptyDocument);
}

void TestWordWriter::readsBack() {
    QFETCH(Build, build);
    QTextDocument document;
    // Both documents get this same default font. Otherwise blockLook would fill unset families and
    // sizes from different fonts and report differences that the file doesn't have.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    document.setDefaultFont(font);
    build(document);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Билеты.docx"));
    DocumentIo::save(path, document);
    QTextDocument back;
    back.setDefaultFont(font);
    QStringList notes;
    DocumentIo::load(path, back, &notes);
    // A note from the loading fails the test before any comparison, and its text is shown as the
    // message.
    QVERIFY2(notes.isEmpty(), qPrintable(notes.join(u'\n')));
    // Text comes before looks and shape, since QCOMPARE leaves the test at the first failure and a
    // difference in text is the easiest to read.
    QCOMPARE(documentText(back), documentText(document));
    QCOMPARE(looks(back), looks(document));
    QCOMPARE(documentShape(back), documentShape(document));
    QStringList written;
    QStringList read;
    for (const QTextImageFormat& image : documentImages(document))
        written << pictureLook(image);
    for (const QTextImageFormat& image : documentImages(back))
        read << pictureLook(image);
    // Equal counts are checked first because the loop below uses one index for both lists.
    QCOMPARE(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        // A picture drawn in the editor keeps no bytes: it is written as PNG and read so.
        if (!written[i].endsWith(u' '))
            QCOMPARE(read[i], written[i]);
        else
            QVERIFY2(read[i].startsWith(QStringLiteral("1 40x30 89504e47")), qPrintable(read[i]));
    }
}

// Runs the same builders, so a row added to readsBack_data is also checked with python-docx and
// must be something expectedReading can describe.
void TestWordWriter::pythonDocxReads_data() {
    readsBack_data();
}

void TestWordWriter::pythonDocxReads() {
    QFETCH(Build, build);
    // Static, so the interpreter is looked for once and not again for each row.
    static const QString python = pythonWithDocx();
    QUORVANDEL_REQUIRE(!python.isEmpty(), QStringLiteral("python3-docx"));
    QTextDocument document;
    build(document);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Билеты.docx"));
    DocumentIo::save(path, document);
    const QJsonObject read = docxReads(python, path);
    // Empty means that the script failed or ran out of time; its error output has been printed by
    // docxReads.
    QVERIFY(!read.isEmpty());
    const QJsonObject expected = expectedReading(document);
    // Paragraphs and tables are compared separately, so a failure shows which of the two differs.
    QCOMPARE(QJsonDocument(read[QStringLiteral("paragraphs")].toArray()).toJson(),
             QJsonDocument(expected[QStringLiteral("paragraphs")].toArray()).toJson());
    QCOMPARE(QJsonDocument(read[QStringLiteral("tables")].toArray()).toJson(),
             QJsonDocument(expected[QStringLiteral("tables")].toArray()).toJson());
}

// The parts and their content types are those Word writes, the pictures stored once each, the
// numbering there only for lists.
void TestWordWriter::partsAsWordHasThem() {
    QTextDocument document;
    pictures(document);
    // This builder's cursor starts at the beginning of the document, so the lists go in front of
    // the pictures and the picture line ends up in the last list item. The order of the pictures,
    // and so their numbers, isn't affected.
    lists(document);
    auto parts = PackageParts::unpack(DocumentIo::encode(QStringLiteral("a.docx"), document));
    QVERIFY(parts);
    QStringList names;
    for (const PackagePart& part : *parts)
        names << part.name;
    // Compares the order as well as the names, so a part that is added, left out or moved fails
    // here. The image numbers run on across both types: 1 is a PNG, 2 the JPEG, 3 the drawn
    // picture stored as PNG.
    QCOMPARE(
        names,
        (QStringList{
            QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
            QStringLiteral("word/document.xml"), QStringLiteral("word/_rels/document.xml.rels"),
            QStringLiteral("word/media/image1.png"), QStringLiteral("word/media/image2.jpeg"),
            QStringLiteral("word/media/image3.png"), QStringLiteral("word/styles.xml"),
            QStringLiteral("word/numbering.xml"), QStringLiteral("word/settings.xml"),
            QStringLiteral("word/fontTable.xml"), QStringLiteral("docProps/core.xml"),
            QStringLiteral("docProps/app.xml")}));
    const QByteArray types = PackageParts::find(*parts, u"[Content_Types].xml")->bytes;
    QVERIFY(types.contains("<Default Extension=\"png\" ContentType=\"image/png\"/>"));
    QVERIFY(types.contains("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"));
    QVERIFY(types.contains("PartName=\"/word/numbering.xml\""));
    const QByteArray rels = PackageParts::find(*parts, u"word/_rels/document.xml.rels")->bytes;
    QVERIFY(rels.contains("Target=\"media/image2.jpeg\""));
    const QByteArray main = PackageParts::find(*parts, u"word/document.xml")->bytes;
    // startsWith also rules out anything ahead of the XML declaration, such as a byte order mark.
    QVERIFY(main.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    QVERIFY(
        main.contains("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""));
    QCOMPARE(main.count("<w:drawing>"), 3);
    const QByteArray styles = PackageParts::find(*parts, u"word/styles.xml")->bytes;
    // The family is taken from the document, as no default font is set here and the one in use
    // depends on the machine.
    QVERIFY(styles.contains(("w:ascii=\"" + document.defaultFont().family() + "\"").toUtf8()));

    QTextDocument plain;
    cyrillic(plain);
    parts = PackageParts::unpack(DocumentIo::encode(QStringLiteral("a.docx"), plain));
    QVERIFY(parts);
    // The part and its entry in the content types have to go together, so both are checked to be
    // absent.
    QVERIFY(!PackageParts::find(*parts, u"word/numbering.xml"));
    QVERIFY(!PackageParts::find(*parts, u"[Content_Types].xml")->bytes.contains("numbering"));
}

// Word starts a page where the preview does: on the first line after the mark and the empty line
// that follows it; the mark of a project that hides it stays white.
void TestWordWriter::pageMarkEndsThePage() {
    QTextDocument document;
    pageMark(document);
    auto parts = PackageParts::unpack(DocumentIo::encode(QStringLiteral("a.docx"), document));
    QVERIFY(parts);
    const QString main = QString::fromUtf8(PackageParts::find(*parts, u"word/document.xml")->bytes);
    // Counted over the whole document: two marks give two breaks, so a further one on a mark or on
    // the empty line would fail.
    QCOMPARE(main.count(QStringLiteral("<w:pageBreakBefore/>")), 2);
    for (const QString& ticket : {QStringLiteral("Билет № 2"), QStringLiteral("Билет № 3")}) {
        const qsizetype at = main.indexOf(ticket);
        // Searches backwards for the start of the paragraph that holds the ticket's text. The
        // closing bracket keeps the match from stopping at "<w:pPr>".
        const qsizetype paragraph = main.lastIndexOf(QStringLiteral("<w:p>"), at);
        // The break must lie between the paragraph's start and its text. A search that finds
        // nothing gives -1, which passes this check, so the next one is needed to catch it.
        QVERIFY(main.indexOf(QStringLiteral("<w:pageBreakBefore/>"), paragraph) < at);
        QVERIFY(main.indexOf(QStringLiteral("<w:pageBreakBefore/>"), paragraph) > paragraph);
    }
    const qsizetype firstMark = main.indexOf(PageMark::markText());
    const qsizetype run = main.lastIndexOf(QStringLiteral("<w:r>"), firstMark);
    // The slice runs from the start of the mark's own run to its text, so a white colour in
    // another run doesn't count.
    QVERIFY(main.mid(run, firstMark - run).contains(QStringLiteral("<w:color w:val=\"FFFFFF\"/>")));
}

// Supplies main() with an application object, which the fonts and documents need. The generated
// moc file is included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(TestWordWriter)
#include "tst_wordwriter.moc"
