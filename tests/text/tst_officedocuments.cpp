#include "platform/UserError.h"
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/ZipFixture.h"
#include "text/DocumentIo.h"
#include "text/FormattedLines.h"
#include "text/OfficePackage.h"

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

const QString kWordBody = QStringLiteral(
    "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Первый вопрос</w:t></w:r></w:p>"
    "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
    "<w:tr><w:tc><w:p><w:r><w:t>ячейка</w:t></w:r></w:p></w:tc>"
    "<w:tc><w:p><w:r><w:t>соседняя</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
    "<w:p><w:r><w:t>Второй вопрос</w:t></w:r></w:p>");
const QString kOpenDocumentStyles =
    QStringLiteral("<style:style style:name=\"B\" style:family=\"text\">"
                   "<style:text-properties fo:font-weight=\"bold\"/></style:style>");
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

QString linesText(const FormattedLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.lineCount(); ++i)
        out << lines.lineText(i);
    return out.join(u'\n');
}

QTextTable* firstTable(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

} // namespace

class TestOfficeDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    // The same questions from Word, from OpenDocument and under names that lie about the format:
    // the editor gets a table, a run gets the row as one line, the count agrees with the run.
    void documentsAreReadByTheirContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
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
        QVERIFY(!document.isModified());
        QCOMPARE(document.begin().text(), QStringLiteral("Первый вопрос"));
        QCOMPARE(document.lastBlock().text(), QStringLiteral("Второй вопрос"));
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
        QCOMPARE(documentText(document), QStringLiteral("One\nTwo\n"));
    }

    // Whatever is wrong with an archive, the user reads why, and the document keeps its text.
    void refusalsLeaveTheDocumentAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray word = wordFixture();
        QTest::newRow("cut short")
            << word.left(word.size() / 2) << "Файл повреждён: архив документа не читается.";
        QTest::newRow("zip of something else")
            << ZipFixture().add(QStringLiteral("notes.txt"), "text").bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        QTest::newRow("Word without its main part")
            << ZipFixture()
                   .add(QStringLiteral("_rels/.rels"),
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"r\" Type=\"http://schemas."
                        "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/></Relationships>")
                   .bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        QTest::newRow("spreadsheet")
            << ZipFixture()
                   .addStored(QStringLiteral("mimetype"),
                              "application/vnd.oasis.opendocument.spreadsheet")
                   .add(QStringLiteral("content.xml"), "<x/>")
                   .bytes()
            << "Файл — zip-архив, но не документ Word (.docx) и не документ OpenDocument (.odt).";
        QTest::newRow("compressed like a bomb")
            << ZipFixture()
                   .add(QStringLiteral("word/document.xml"),
                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                        "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>" +
                            QByteArray(4 * 1024 * 1024, ' ') +
                            "</w:t></w:r></w:p></w:body></w:document>")
                   .bytes()
            << "сжата в";
        QTest::newRow("claims a huge part") << ZipFixture()
                                                   .addClaiming(QStringLiteral("word/document.xml"),
                                                                "<w:document/>", quint64(3) << 30)
                                                   .bytes()
                                            << "после распаковки больше 128 МБ";
        QTest::newRow("claims less than it holds")
            << ZipFixture()
                   .addClaiming(QStringLiteral("word/document.xml"),
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                "wordprocessingml/2006/main\"><w:body/></w:document>",
                                10)
                   .bytes()
            << "Файл повреждён: архив документа не читается.";
        QTest::newRow("one name twice") << ZipFixture()
                                               .add(QStringLiteral("content.xml"), "<a/>")
                                               .add(QStringLiteral("Content.xml"), "<b/>")
                                               .bytes()
                                        << "Файл повреждён: архив документа не читается.";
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
    }
    void refusalsLeaveTheDocumentAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("bad.docx"));
        FileFixtures::writeBytes(path, bytes);

        QTextDocument document;
        document.setPlainText(QStringLiteral("прежний текст"));
        try {
            DocumentIo::load(path, document);
            QFAIL("the document was read");
        } catch (const UserError& error) {
            QVERIFY2(error.text().contains(message), qPrintable(error.text()));
        }
        QCOMPARE(document.toPlainText(), QStringLiteral("прежний текст"));
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::lineCount(path));
        FormattedLines lines;
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::load(path, lines));
    }

    // A picture the program does not show keeps its place as a grey box, and the user is told.
    void picturesOfOtherKindsAreNoted() {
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
        for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
        QCOMPARE(images.size(), 2);
        // An inch wide and half an inch high, both of them.
        for (const QTextImageFormat& image : images) {
            QCOMPARE(qRound(image.width()), 96);
            QCOMPARE(qRound(image.height()), 48);
        }
        const QImage shown =
            document.resource(QTextDocument::ImageResource, images[0].name()).value<QImage>();
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
    }

    // The program never writes a Word document: no RTF bytes under a .docx name.
    void wordDocumentsAreNeverWritten() {
        const QString path = m_dir.filePath(QStringLiteral("q.docx"));
        const QByteArray word = wordFixture();
        FileFixtures::writeBytes(path, word);
        QTextDocument document;
        DocumentIo::load(path, document);
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::save(path, document));
        QCOMPARE(FileFixtures::readBytes(path), word);
        const QString fresh = m_dir.filePath(QStringLiteral("new.DOCX"));
        QVERIFY_THROWS_EXCEPTION(UserError, DocumentIo::save(fresh, document));
        QVERIFY(!QFile::exists(fresh));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestOfficeDocuments)
#include "tst_officedocuments.moc"
