/*
 * Tests how Word and OpenDocument archives are read through DocumentIo, and how Word ones are
 * written, on small documents put together in memory. The helpers at the top build body markup;
 * wordDocument, openDocument and ZipFixture turn it into archive bytes, which a test writes to a
 * file and loads by its path. The result is checked in a QTextDocument, and in several tests as
 * FormattedLines and a line count too, since these must agree about one file. A refusal arrives as
 * UserError and is recognised by a piece of its message. The tests share nothing but a temporary
 * directory, and each writes its file before loading it, so they do not depend on their order.
 */
#include "platform/UserError.h"
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/office/OfficePackage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Quorvandel;

namespace {

// Two paragraphs around a table of one row and two cells. A run takes the row as one line, so this
// body counts as three lines, not four. The first paragraph is bold, so that a test can see
// character formats survive the reading.
const QString kWordBody = QStringLiteral(
    "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Первый вопрос</w:t></w:r></w:p>"
    "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
    "<w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>соседняя</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
    "<w:p><w:r><w:t>Второй вопрос</w:t></w:r></w:p>");
// The body names this style as B; without it the first paragraph would have no bold for the test
// to find.
const QString kOpenDocumentStyles =
    QStringLiteral("<style:style style:name=\"B\" style:family=\"text\">"
                   "<style:text-properties fo:font-weight=\"bold\"/></style:style>");
// Has the same texts in the same structure as kWordBody, so one set of expectations serves both
// formats. A single table-column element stands for two columns through its repeat count, which
// the reader has to honour.
const QString kOpenDocumentBody = QStringLiteral(
    "<text:p><text:span text:style-name=\"B\">Первый вопрос</text:span></text:p>"
    "<table:table><table:table-column table:number-columns-repeated=\"2\"/>"
    "<table:table-row><table:table-cell><text:p>ячейка</text:p></table:table-cell>"
    "<table:table-cell><text:p>соседняя</text:p></table:table-cell></table:table-row>"
    "</table:table><text:p>Второй вопрос</text:p>");

QByteArray wordFixture() {
    return wordDocument(kWordBody);
}
QByteArray openDocumentFixture() {
    return openDocument(kOpenDocumentBody, kOpenDocumentStyles);
}

// Puts line breaks between lines and none after the last, so the expected strings end without one.
// No lines give an empty string.
QString linesText(const FormattedLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.lineCount(); ++i)
        out << lines.lineText(i);
    return out.join(u'\n');
}

// Attributes a0="0" a1="1" ... on one element.
QString attributes(int count, const QString& name = QStringLiteral("a")) {
    QString out;
    // The first arg fills %1 with the name, the second fills both %2 marks, so the number ends the
    // attribute's name and is its value as well. The names therefore differ, as XML demands within
    // one element. The leading space lets the result directly follow an element's name.
    for (int i = 0; i < count; ++i)
        out += QStringLiteral(" %1%2=\"%2\"").arg(name).arg(i);
    return out;
}

// A Word table of `rows` rows of `columns` cells "c0", "c1" ...; every `emptyEvery`-th cell
// empty, every `twoParagraphsEvery`-th of two paragraphs.
QString wordTable(int rows, int columns, int emptyEvery = 0, int twoParagraphsEvery = 0) {
    QString row = QStringLiteral("<w:tr>");
    for (int c = 0; c < columns; ++c) {
        // The remainder picks the last cell of each group: with emptyEvery 3, cells 2, 5 and 8 are
        // empty. Emptiness is tested first, so with 3 and 4 the cell 11, which both rules pick, is
        // empty. Zero switches a rule off and has to be ruled out before the remainder, which
        // would divide by it.
        if (emptyEvery > 0 && c % emptyEvery == emptyEvery - 1)
            row += QStringLiteral("<w:tc><w:p/></w:tc>");
        else if (twoParagraphsEvery > 0 && c % twoParagraphsEvery == twoParagraphsEvery - 1)
            row += QStringLiteral("<w:tc><w:p><w:r><w:t>c%1</w:t></w:r></w:p>"
                                  "<w:p><w:r><w:t>ещё</w:t></w:r></w:p></w:tc>")
                       .arg(c);
        else
            row += QStringLiteral("<w:tc><w:p><w:r><w:t>c%1</w:t></w:r></w:p></w:tc>").arg(c);
    }
    row += QStringLiteral("</w:tr>");
    QString grid;
    for (int c = 0; c < columns; ++c)
        grid += QStringLiteral("<w:gridCol w:w=\"300\"/>");
    // One row's markup is repeated, so all rows hold the same texts and the numbers in them tell
    // the columns apart, not the rows. An empty paragraph follows the table.
    return QStringLiteral("<w:tbl><w:tblGrid>") + grid + QStringLiteral("</w:tblGrid>") +
           row.repeated(rows) + QStringLiteral("</w:tbl><w:p/>");
}

// The cells carry the same texts as those of wordTable, so a Word and an OpenDocument table of one
// size can share an expected text.
QString openDocumentTable(int rows, int columns) {
    QString row = QStringLiteral("<table:table-row>");
    for (int c = 0; c < columns; ++c)
        row += QStringLiteral("<table:table-cell><text:p>c%1</text:p></table:table-cell>").arg(c);
    row += QStringLiteral("</table:table-row>");
    return QStringLiteral("<table:table><table:table-column table:number-columns-repeated=\"%1\"/>")
               .arg(columns) +
           row.repeated(rows) + QStringLiteral("</table:table><text:p/>");
}

// Looks at the direct children of the root frame and does not go into tables inside cells. Returns
// null when the document has no table, so callers verify the pointer before they use it.
QTextTable* firstTable(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots. One whose name ends in _data fills a table for the slot of the
// same name, which then runs once for each row. A failed check returns from its slot, so later
// lines may rely on earlier ones, as the use of a table relies on QVERIFY(table).
class TestOfficeDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test and each data row. If the directory could not be made,
    // the failure shows here and the test itself is not run.
    void init() { QVERIFY(m_dir.isValid()); }

    // The same questions from Word, from OpenDocument and under names that lie about the format:
    // the editor gets a table, a run gets the row as one line, the count agrees with the run.
    void documentsAreReadByTheirContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Values go into a row in the order of the columns and must match their types. Qt Test
        // turns a plain literal put into a row into a QString, which is what the name column
        // holds.
        QTest::newRow("Word") << "q.docx" << wordFixture();
        QTest::newRow("OpenDocument") << "q.odt" << openDocumentFixture();
        QTest::newRow("Word named .vop") << "q.vop" << wordFixture();
        QTest::newRow("OpenDocument named .docx") << "q.docx" << openDocumentFixture();
        QTest::newRow("Word named .txt") << "q.txt" << wordFixture();
    }
    void documentsAreReadByTheirContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(name);
        FileFixtures::writeBytes(path, bytes);

        QTextDocument document;
        QStringList notes;
        DocumentIo::load(path, document, &notes);
        QVERIFY(notes.isEmpty());
        // Filling the document must not count as an edit: a file just opened would otherwise look
        // changed.
        QVERIFY(!document.isModified());
        QCOMPARE(document.begin().text(), QStringLiteral("Первый вопрос"));
        // The last block being the second question also shows that reading adds no empty paragraph
        // at the end.
        QCOMPARE(document.lastBlock().text(), QStringLiteral("Второй вопрос"));
        // A cursor without a selection reports the format of the character before it, so position
        // 1 asks about the first letter.
        QTextCursor first(&document);
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
        QTextTable* table = firstTable(document);
        QVERIFY(table);
        QCOMPARE(table->rows(), 1);
        QCOMPARE(table->columns(), 2);
        QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(),
                 QStringLiteral("соседняя"));

        FormattedLines lines;
        DocumentIo::load(path, lines);
        // The same row is a table with two cells in the editor and one line with a tab between the
        // cells here. Paragraph, row and paragraph make the three lines that lineCount must find
        // from the file on its own.
        QCOMPARE(linesText(lines),
                 QStringLiteral("Первый вопрос\nячейка\tсоседняя\nВторой вопрос"));
        QCOMPARE(DocumentIo::lineCount(path), 3);
    }

    // RTF under a Word document's name is RTF.
    void rtfNamedAsWordIsRtf() {
        const QString path = m_dir.filePath(QStringLiteral("q.docx"));
        FileFixtures::writeBytes(path, "{\\rtf1\\ansi One\\par Two\\par}");
        QTextDocument document;
        DocumentIo::load(path, document);
        // Each \par ends a paragraph, so the one after "Two" leaves an empty third paragraph,
        // which is the line break at the end of the expected text.
        QCOMPARE(documentText(document), QStringLiteral("One\nTwo\n"));
    }

    // Whatever is wrong with an archive, the user reads why, and the document keeps its text.
    void refusalsLeaveTheDocumentAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The message is looked for inside the error's text, so a row may give just the piece that
        // tells its refusal from others, as "сжата в" does.
        QTest::addColumn<QString>("message");
        const QByteArray word = wordFixture();
        // A zip archive keeps its directory of entries at the end, so cutting off the second half
        // loses it.
        QTest::newRow("cut short")
            << word.left(word.size() / 2) << "Файл повреждён: архив документа не читается.";
        QTest::newRow("zip of something else")
            << ZipFixture().add(QStringLiteral("notes.txt"), "text").bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        // The relationships promise word/document.xml, but the archive has no such entry. The
        // answer is the same as for an archive that never claimed to be a document.
        QTest::newRow("Word without its main part")
            << ZipFixture()
                   .add(QStringLiteral("_rels/.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"r\" Type=\"http://schemas."
                        "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/></Relationships>")
                   .bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        // OpenDocument keeps its mimetype entry uncompressed, hence addStored. The type is a valid
        // OpenDocument one, but not that of a text document.
        QTest::newRow("spreadsheet")
            << ZipFixture()
                   .addStored(QStringLiteral("mimetype"),
                              "application/vnd.oasis.opendocument.spreadsheet")
                   .add(QStringLiteral("content.xml"), "<x/>")
                   .bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        // Four megabytes of spaces shrink to a few kilobytes. The XML is well formed and its size
        // is far below the 128 MB limit of the next row, so the refusal has to come from the ratio
        // of the two sizes.
        QTest::newRow("compressed like a bomb")
            << ZipFixture()
                   .add(QStringLiteral("word/document.xml"),
                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                        "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>" +
                            QByteArray(4 * 1024 * 1024, ' ') +
                            "</w:t></w:r></w:p></w:body></w:document>")
                   .bytes()
            << "сжата в";
        // The part really holds 13 bytes, so the declared size alone must lead to the refusal. The
        // cast comes before the shift because 3 << 30 does not fit a 32-bit int.
        QTest::newRow("claims a huge part") << ZipFixture()
                                                   .addClaiming(QStringLiteral("word/document.xml"),
                                                                "<w:document/>", quint64(3) << 30)
                                                   .bytes()
                                            << "после распаковки больше 128 МБ";
        // The opposite lie: the part is longer than the 10 bytes it declares. The declared size
        // must not be taken on trust, and the mismatch counts as damage.
        QTest::newRow("claims less than it holds")
            << ZipFixture()
                   .addClaiming(QStringLiteral("word/document.xml"),
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                "wordprocessingml/2006/main\"><w:body/></w:document>",
                                10)
                   .bytes()
            << "Файл повреждён: архив документа не читается.";
        // The names differ in case alone and still count as one name, since it would be unclear
        // which of the two parts is meant.
        QTest::newRow("one name twice") << ZipFixture()
                                               .add(QStringLiteral("content.xml"), "<a/>")
                                               .add(QStringLiteral("Content.xml"), "<b/>")
                                               .bytes()
                                        << "Файл повреждён: архив документа не читается.";
        // The loop runs up to and including kMaxEntries, which makes one entry more than the
        // limit.
        ZipFixture crowd;
        for (int i = 0; i <= OfficePackage::kMaxEntries; ++i)
            crowd.addStored(QStringLiteral("p%1").arg(i), QByteArray());
        QTest::newRow("too many entries")
            << crowd.bytes() << "Документ не открыт: в его архиве больше 10";
        QTest::newRow("broken Word XML") << wordDocument(QStringLiteral("<w:p><w:r><w:t>обрыв"))
                                         << "часть «word/document.xml» не читается";
        QTest::newRow("broken OpenDocument XML")
            << openDocument(QStringLiteral("<text:p>обрыв</text:span>"))
            << "часть «content.xml» не читается";
        // Elements whose attributes Qt's reader takes minutes to compare with each other.
        QTest::newRow("Word element of 40,000 attributes")
            << wordDocument(QStringLiteral("<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p") +
                            attributes(40000) + QStringLiteral("/>"))
            << "часть «word/document.xml» не читается";
        // One attribute more than the 1,000 that attributesUpToTheLimitAreRead expects to be read.
        QTest::newRow("Word element of 1,001 attributes")
            << wordDocument(QStringLiteral("<w:p") + attributes(1001) + QStringLiteral("/>"))
            << "часть «word/document.xml» не читается";
        QTest::newRow("Word style of many attributes")
            << wordDocument(QStringLiteral("<w:p/>"),
                            QStringLiteral("<w:style") + attributes(5000) + QStringLiteral("/>"))
            << "часть «word/styles.xml» не читается";
        // Both parts are oversized, yet the message names the main one: relationships that cannot
        // be read do not keep the reader from going on to word/document.xml.
        QTest::newRow("Word main part named in many attributes")
            << ZipFixture()
                   .add(QStringLiteral("_rels/.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship" +
                            attributes(5000).toUtf8() + "/></Relationships>")
                   .add(QStringLiteral("word/document.xml"),
                        "<w:document" + attributes(5000).toUtf8() + "/>")
                   .bytes()
            << "часть «word/document.xml» не читается";
        QTest::newRow("OpenDocument element of many attributes")
            << openDocument(QStringLiteral("<text:p") + attributes(5000) +
                            QStringLiteral(">текст</text:p>"))
            << "часть «content.xml» не читается";
        // The message names content.xml because the styles given to openDocument are kept in that
        // part, beside the body.
        QTest::newRow("OpenDocument style of many attributes")
            << openDocument(QStringLiteral("<text:p/>"),
                            QStringLiteral("<style:style style:name=\"B\" style:family=\"text\">"
                                           "<style:text-properties") +
                                attributes(5000) + QStringLiteral("/></style:style>"))
            << "часть «content.xml» не читается";
        // Namespaces declared a few at a time, on elements inside each other: each name is
        // looked up among all of them.
        QString nested;
        // No element comes near 1,000 attributes: each declares 30 namespaces, but 50 nested
        // elements bring 1,500 into force at the innermost. The x keeps the names distinct:
        // without it, element 1 with number 11 and element 11 with number 1 would both give n111.
        for (int i = 0; i < 50; ++i)
            nested += QStringLiteral("<w:sdt") +
                      attributes(30, QStringLiteral("xmlns:n%1x").arg(i)) + QStringLiteral(">");
        QTest::newRow("many namespaces in force")
            << wordDocument(nested + QStringLiteral("<w:p/>") +
                            QStringLiteral("</w:sdt>").repeated(50))
            << "часть «word/document.xml» не читается";
        const QString utf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                             "<office:document-content xmlns:office=\"urn:oasis:"
                                             "names:tc:opendocument:xmlns:office:1.0\"") +
                              attributes(5000) + QStringLiteral("/>");
        // FF FE is the little-endian byte order mark, which matches the memory layout of a QString
        // on a little-endian machine. The length is doubled below because size() counts 16-bit
        // units, not bytes.
        QByteArray utf16Bytes("\xFF\xFE");
        utf16Bytes.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
        QTest::newRow("UTF-16 part of many attributes")
            << ZipFixture()
                   .addStored(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text")
                   .add(QStringLiteral("content.xml"), utf16Bytes)
                   .bytes()
            << "часть «content.xml» не читается";
    }
    void refusalsLeaveTheDocumentAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("bad.docx"));
        FileFixtures::writeBytes(path, bytes);

        QTextDocument document;
        // Text put in beforehand shows whether a load that fails touches the document.
        document.setPlainText(QStringLiteral("прежний текст"));
        try {
            // Without an exception QFAIL returns from the slot, so the checks after the block run
            // only once the refusal has been seen. An exception of another type is not caught here
            // and fails the test.
            DocumentIo::load(path, document);
            QFAIL("the document was read");
        } catch (const UserError& error) {
            QVERIFY2(error.text().contains(message), qPrintable(error.text()));
        }
        QCOMPARE(document.toPlainText(), QStringLiteral("прежний текст"));
        // The count and the run must refuse as well: a count of zero for a damaged file would pass
        // for an empty document.
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::lineCount(path));
        FormattedLines lines;
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::load(path, lines));
    }

    // Up to the limit, attributes and namespaces are read as ever; the refusal says where the
    // element beyond it starts.
    void attributesUpToTheLimitAreRead() {
        const QString path = m_dir.filePath(QStringLiteral("wide.docx"));
        FileFixtures::writeBytes(
            path, wordDocument(QStringLiteral("<w:p") + attributes(1000) +
                               QStringLiteral("><w:r><w:t>Вопрос</w:t></w:r></w:p>")));
        QTextDocument document;
        DocumentIo::load(path, document);
        QCOMPARE(document.toPlainText(), QStringLiteral("Вопрос"));

        const QString xml = QStringLiteral("<w:document\n xmlns:w=\"http://schemas."
                                           "openxmlformats.org/wordprocessingml/2006/main\">\n"
                                           "<w:body><w:p") +
                            attributes(1001) + QStringLiteral("/></w:body></w:document>");
        FileFixtures::writeBytes(
            path, ZipFixture().add(QStringLiteral("word/document.xml"), xml.toUtf8()).bytes());
        try {
            DocumentIo::load(path, document);
            QFAIL("the document was read");
        } catch (const UserError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("(строка 3, знак 8)")),
                     qPrintable(error.text()));
        }
    }

    // A table wider than 64 columns keeps 64: the cells beyond join the last one, in order, on
    // one line, so that the table lays out in a few pages and not in thousands; the lines of a
    // run keep every cell; the user is told.
    void wideTablesKeepSixtyFourColumns_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("lastCell"); // of the first row
        // Column 63 is the last one kept, counted from zero, so it gathers c63 to c999, 937 cells
        // with tabs between them.
        QStringList joined;
        for (int c = 63; c < 1000; ++c)
            joined << QStringLiteral("c%1").arg(c);
        QTest::newRow("Word, 40 rows of 1,000 cells")
            << wordDocument(wordTable(40, 1000)) << 1000 << joined.join(u'\t');
        QTest::newRow("OpenDocument, 40 rows of 1,000 cells")
            << openDocument(openDocumentTable(40, 1000)) << 1000 << joined.join(u'\t');
        // Cells 65 and 68 are empty by the rule of three and leave no trace, not even a tab. Cells
        // 63 and 67 have two paragraphs by the rule of four: the cell that stays keeps its
        // paragraph break, which selectedText gives as U+2029, while in the joined c67 a space
        // replaces it.
        QTest::newRow("Word, empty and two-paragraph cells beyond")
            << wordDocument(wordTable(2, 70, 3, 4)) << 70
            << QStringLiteral("c63\u2029ещё\tc64\tc66\tc67 ещё\tc69");
        // Exactly at the limit: nothing is joined, the last cell holds its own text and no note is
        // given.
        QTest::newRow("Word, 64 columns") << wordDocument(wordTable(2, 64)) << 64 << "c63";
    }
    void wideTablesKeepSixtyFourColumns() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, columns);
        QFETCH(QString, lastCell);
        const QString path = m_dir.filePath(QStringLiteral("wide.docx"));
        FileFixtures::writeBytes(path, bytes);
        QTextDocument document;
        QStringList notes;
        DocumentIo::load(path, document, &notes);
        QTextTable* table = firstTable(document);
        QVERIFY(table);
        QCOMPARE(table->columns(), std::min(columns, 64));
        const QTextTableCell last = table->cellAt(0, 63);
        QTextCursor cell = last.firstCursorPosition();
        cell.setPosition(last.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(cell.selectedText(), lastCell);
        // A joined cell is marked not to wrap, and an ordinary one is not. Wrapped in so narrow a
        // column, hundreds of joined texts would make each row very tall.
        QCOMPARE(last.lastCursorPosition().block().blockFormat().nonBreakableLines(), columns > 64);
        if (columns > 64) {
            QCOMPARE(notes.size(), 1);
            QVERIFY2(notes.first().contains(QStringLiteral("шире 64 столбцов")),
                     qPrintable(notes.first()));
        } else {
            QVERIFY(notes.isEmpty());
        }
        // The document is divided into pages once it has a page size; without one pageCount would
        // be 1 whatever the table looks like.
        document.setPageSize(QSizeF(794, 1123));
        QVERIFY2(document.pageCount() <= 3, qPrintable(QString::number(document.pageCount())));

        FormattedLines lines;
        DocumentIo::load(path, lines);
        const QString firstRow = linesText(lines).section(u'\n', 0, 0);
        // A row of n cells has n - 1 tabs, 999 for 1,000 cells. Empty cells count here, unlike in
        // the joined cell of the editor, so 70 cells give 69 tabs.
        QCOMPARE(firstRow.count(u'\t'), columns - 1);
        QVERIFY(firstRow.startsWith(QStringLiteral("c0\tc1\t")));
    }

    // A picture the program does not show keeps its place as a grey box, and the user is told.
    void picturesOfOtherKindsAreNoted() {
        // A drawing refers to its picture by relationship id, and the target is relative to the
        // word folder: p1 leads to word/media/a.png.
        const QString relationships = QStringLiteral(
            "<Relationship Id=\"p1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/image\" Target=\"media/a.png\"/>"
            "<Relationship Id=\"p2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/image\" Target=\"media/b.tif\"/>");
        const auto drawing = [](const char* id) {
            return QStringLiteral(
                       "<w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/>"
                       "<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed=\"%1\"/>"
                       "</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>"
                       "</w:drawing></w:r>")
                .arg(QLatin1StringView(id));
        };
        const QString body =
            QStringLiteral("<w:p>") + drawing("p1") + drawing("p2") + QStringLiteral("</w:p>");
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString path = m_dir.filePath(QStringLiteral("pictures.docx"));
        FileFixtures::writeBytes(
            path, wordDocument(body, QString(), relationships,
                               {{QStringLiteral("word/media/a.png"), imageBytes(red)},
                                {QStringLiteral("word/media/b.tif"), "II*\0tiff"}}));
        QTextDocument document;
        QStringList notes;
        DocumentIo::load(path, document, &notes);
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(QStringLiteral("b.tif")), qPrintable(notes.first()));
        QList<QTextImageFormat> images;
        // An image is a single character with an image format. Neighbours with differing formats
        // are separate fragments, so walking the fragments finds both pictures.
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
        QCOMPARE(images.size(), 2);
        // An inch wide and half an inch high, both of them.
        for (const QTextImageFormat& image : images) {
            // The size comes from wp:extent and not from the picture, which is 4 by 4 pixels. An
            // inch is 914,400 units there and 96 pixels here, so 457,200 units give 48. The grey
            // box must take the same room as the picture it stands for.
            QCOMPARE(qRound(image.width()), 96);
            QCOMPARE(qRound(image.height()), 48);
        }
        // The image format holds just a name, and the pixels are the document's resource under
        // that name. Red shows that the first place has the real picture and not a grey box.
        const QImage shown =
            document.resource(QTextDocument::ImageResource, images[0].name()).value<QImage>();
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
    }

    // A Word document is written as one, over the file it was read from too, and whatever the
    // extension's case.
    void wordDocumentsAreWrittenAsWord() {
        const QString path = m_dir.filePath(QStringLiteral("q.docx"));
        FileFixtures::writeBytes(path, wordFixture());
        QTextDocument document;
        DocumentIo::load(path, document);
        for (const QString& name : {path, m_dir.filePath(QStringLiteral("new.DOCX"))}) {
            DocumentIo::save(name, document);
            const QByteArray bytes = FileFixtures::readBytes(name);
            OfficePackage package(bytes);
            // Loading goes by content, so reading the file back would succeed for a text file too.
            // The kind of the package is what shows that Word was written.
            QCOMPARE(package.kind(), OfficePackage::Kind::Word);
            QTextDocument back;
            DocumentIo::load(name, back);
            QCOMPARE(documentText(back), documentText(document));
        }
    }

private:
    // QTemporaryDir deletes the directory and its files together with the test object.
    QTemporaryDir m_dir;
};

// QTEST_MAIN creates an application object, which fonts and document layout need. The class with
// Q_OBJECT is defined in this source file, so its generated code has to be included below, after
// the definition.
QTEST_MAIN(TestOfficeDocuments)
#include "tst_officedocuments.moc"
