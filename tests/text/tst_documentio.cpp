/*
 * Drives loading and saving of documents through real files in a temporary folder. A load picks a
 * reader by the file's name and bytes, and the resulting text is compared together with the line
 * count, which is taken from the file without a document. Failure cases check two things at once:
 * the message or code raised, and that the document or the file on disk keeps what it held before.
 * Saves are compared byte by byte where the format is plain text, and are read back to show that
 * the text survives.
 */
#include "platform/FileIo.h"
#include "platform/IoError.h"
#include "support/DocumentText.h"
#include "support/FileFixtures.h"
#include "support/FileSizeLimit.h"
#include "text/DocumentFormats.h"
#include "text/DocumentIo.h"
#include "text/QuestionFile.h"
#include "text/rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Quorvandel;

namespace {

// Runs `call` and returns the text of the UserError it raised; a null string when none.
template <typename F>
QString errorOf(F call) {
    // A UserError alone is turned into text. Any other exception type passes through and fails the
    // test, so a comparison with the result also checks the kind of error.
    try {
        call();
    } catch (const UserError& error) {
        return error.text();
    }
    return {};
}

} // namespace

class TestDocumentIo : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole test object, and files stay in it from one test function to the
    // next. Rows that reuse a name such as q.txt write over the earlier file.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // The format a file's name gives it: its extension's, RTF (the question files') for any
    // other name, a project's included.
    void documentFormatOfAName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<DocumentFormats::Kind>("kind");
        using Kind = DocumentFormats::Kind;
        QTest::newRow("txt") << QStringLiteral("/a/b.txt") << Kind::PlainText;
        QTest::newRow("upper case") << QStringLiteral("B.TXT") << Kind::PlainText;
        QTest::newRow("mixed case") << QStringLiteral("b.Txt") << Kind::PlainText;
        QTest::newRow("question file") << QStringLiteral("b.vop") << Kind::QuestionFile;
        QTest::newRow("rtf") << QStringLiteral("b.rtf") << Kind::Rtf;
        // The last extension decides: "b.txt.vop" is a question file although .txt comes first.
        QTest::newRow("txt before another extension")
            << QStringLiteral("b.txt.vop") << Kind::QuestionFile;
        // A name without a dot has no extension, even when the whole name spells one. The next row
        // is the same rule for a path: the dot of "/a.txt/b" belongs to the folder, so the file
        // itself has none.
        QTest::newRow("no extension") << QStringLiteral("txt") << Kind::QuestionFile;
        QTest::newRow("dot in a folder") << QStringLiteral("/a.txt/b") << Kind::QuestionFile;
        QTest::newRow("template") << QStringLiteral("DEMO.hbl") << Kind::QuestionFile;
        QTest::newRow("project") << QStringLiteral("p.kvb") << Kind::QuestionFile;
        QTest::newRow("word") << QStringLiteral("b.DOCX") << Kind::Word;
        QTest::newRow("opendocument") << QStringLiteral("b.odt") << Kind::OpenDocument;
        QTest::newRow("language resources") << QStringLiteral("b.lng") << Kind::LanguageResources;
    }
    void documentFormatOfAName() {
        QFETCH(QString, path);
        // QTEST fetches the expected value from the "kind" column itself, which is why that column
        // has no QFETCH here.
        QTEST(DocumentFormats::documentFormatOf(path).kind, "kind");
    }

    // Each row: a file's name and bytes, and the text the document gets.
    void loadByTheFormatRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("rtf question file")
            << QStringLiteral("q.vop") << QByteArray("{\\rtf1 a\\par b}") << QStringLiteral("a\nb");
        QTest::newRow("rtf in a .txt is text")
            << QStringLiteral("q.txt") << QByteArray("{\\rtf1 a}") << QStringLiteral("{\\rtf1 a}");
        QTest::newRow("plain text in a .vop falls back to text")
            << QStringLiteral("q.vop") << QByteArray("\xc2\xee\xef\xf0\xee\xf1\r\n2")
            << QStringLiteral("Вопрос\n2");
        // The length is passed because the data holds a zero byte, announced by \bin1, and a
        // QByteArray built from the pointer alone would end there. That zero byte rules out plain
        // text, so the RTF reader gets its turn despite the extension.
        QTest::newRow("binary .txt that is RTF falls back to RTF")
            << QStringLiteral("q.TXT") << QByteArray("{\\rtf1 a\\bin1 \0}", 17)
            << QStringLiteral("a");
        // CR LF counts as one line end, not two: the four ends here give four lines and an empty
        // fifth, where the text after the last end begins.
        QTest::newRow("CR LF, CR and LF all end lines")
            << QStringLiteral("q.txt") << QByteArray("a\r\nb\rc\nd\r\n")
            << QStringLiteral("a\nb\nc\nd\n");
        // The literal is split because a hex escape takes in as many hex digits as follow, and
        // "\x0bb" would be read as one escape. The line separator U+2028 keeps both halves in one
        // paragraph, so the line count does not grow.
        QTest::newRow("vertical tab is a break inside the line") << QStringLiteral("q.txt")
                                                                 << QByteArray("a\x0b"
                                                                               "b")
                                                                 << QStringLiteral("a\u2028b");
        // Plain text by its bytes: a byte-order mark says the encoding; bytes that are UTF-8
        // throughout, with a character of more than one byte, are UTF-8; the rest Windows-1251.
        QTest::newRow("ASCII only")
            << QStringLiteral("q.txt") << QByteArray("U = I*R\r\n") << QStringLiteral("U = I*R\n");
        // 0xD7 could open a two-byte UTF-8 character, but 0xF2 cannot continue one, so the bytes
        // are not UTF-8 and are read as Windows-1251.
        QTest::newRow("Windows-1251 Russian")
            << QStringLiteral("q.txt") << QByteArray("\xd7\xf2\xee \xf2\xe0\xea\xee\xe5?")
            << QStringLiteral("Что такое?");
        QTest::newRow("UTF-8 Russian without a mark")
            << QStringLiteral("q.txt")
            << QByteArray("\xd0\xa7\xd1\x82\xd0\xbe \xe2\x80\x94 10\xc2\xb1"
                          "3\r\n")
            << QStringLiteral("Что — 10±3\n");
        QTest::newRow("UTF-8 without a mark in a .vop")
            << QStringLiteral("q.vop") << QByteArray("\xd0\xa7\xd1\x82\xd0\xbe")
            << QStringLiteral("Что");
        // 0xD2 0xBB, the "Т»" of the text, is a well-formed UTF-8 pair, while 0xCE 0xD2 before it
        // is not. One valid pair must not outweigh the invalid bytes around it.
        QTest::newRow("Windows-1251 with one valid UTF-8 pair among invalid bytes")
            << QStringLiteral("q.txt")
            << QByteArray("\xab\xce\xd2\xc2\xc5\xd2\xbb \xe2\xe5\xf0\xe5\xed")
            << QStringLiteral("«ОТВЕТ» верен");
        // 0xD0 0xA7 alone would be "Ч" in UTF-8, but the closing 0xD1 lacks its second byte. The
        // three bytes therefore become three Windows-1251 characters.
        QTest::newRow("UTF-8 cut inside its last character is Windows-1251")
            << QStringLiteral("q.txt") << QByteArray("\xd0\xa7\xd1") << QStringLiteral("Р§С");
        QTest::newRow("UTF-8 with a byte-order mark")
            << QStringLiteral("q.txt") << QByteArray("\xef\xbb\xbf\xd0\x96\xce\xa9")
            << QStringLiteral("ЖΩ");
        // After the mark FF FE each unit has its low byte first: 16 04 is U+0416, "Ж". The length
        // is given because every second byte of the ASCII characters is zero, and here those zeros
        // do not make the file binary.
        QTest::newRow("UTF-16 with a byte-order mark")
            << QStringLiteral("q.txt") << QByteArray("\xff\xfe\x16\x04\r\0\n\0a\0", 10)
            << QStringLiteral("Ж\na");
        QTest::newRow("UTF-16 big-endian with a byte-order mark")
            << QStringLiteral("q.txt") << QByteArray("\xfe\xff\x04\x16\0\r\0\n\0a", 10)
            << QStringLiteral("Ж\na");
        QTest::newRow("empty file") << QStringLiteral("q.vop") << QByteArray() << QString();
    }
    void loadByTheFormatRule() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Writing first and loading from disk lets the name and the bytes both take part in the
        // choice of reader. The document must come out unmodified, since filling it is not an
        // edit.
        FileFixtures::writeBytes(path(name), bytes);
        QTextDocument document;
        DocumentIo::load(path(name), document);
        QCOMPARE(documentText(document), text);
        QVERIFY(!document.isModified());
        // lineCount works from the path alone, so this ties it to the count taken from the loaded
        // document for the same file.
        QCOMPARE(DocumentIo::lineCount(path(name)), QuestionFile::questionCount(document));
    }

    void neitherFormatReadsTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("program") << QStringLiteral("bin.vop") << QByteArray("MZ\0\x90\0\x03", 6);
        // Neither a valid byte-order mark nor readable letters save a text with a zero byte. The
        // explicit lengths in these rows keep the bytes after the zero.
        QTest::newRow("zero byte in UTF-8")
            << QStringLiteral("nul.txt") << QByteArray("\xef\xbb\xbf\xd0\x96\0a", 7);
        QTest::newRow("zero byte in Windows-1251")
            << QStringLiteral("nul.TXT") << QByteArray("\xc6\0a", 3);
    }
    void neitherFormatReadsTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        FileFixtures::writeBytes(path(name), bytes);
        QTextDocument document;
        // The document starts with text and a set modified flag, so a loader that cleared or
        // filled it before finding the file unreadable would be caught by the checks below.
        document.setPlainText(QStringLiteral("kept"));
        document.setModified(true);
        QCOMPARE(errorOf([&] { DocumentIo::load(path(name), document); }),
                 QStringLiteral("Сбой при Load Stream"));
        QCOMPARE(document.toPlainText(), QStringLiteral("kept"));
        QVERIFY(document.isModified());
        QCOMPARE(errorOf([&] { DocumentIo::lineCount(path(name)); }),
                 QStringLiteral("Сбой при Load Stream"));
    }

    // What is wrong with the file itself is said as it is, not as a failed transfer.
    void fileProblemsKeepTheirMessage() {
        // The file is one byte over the limit, the smallest size that must be refused. Both load
        // and lineCount have to say so, each having its own way to the file.
        QFile large(path("large.vop"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(FileIo::kMaxDocumentBytes + 1)); // sparse: no disk taken
        large.close();
        QTextDocument document;
        QCOMPARE(errorOf([&] { DocumentIo::load(large.fileName(), document); }),
                 QStringLiteral("Файл слишком велик: больше 200 МБ"));
        QCOMPARE(errorOf([&] { DocumentIo::lineCount(large.fileName()); }),
                 QStringLiteral("Файл слишком велик: больше 200 МБ"));
        QVERIFY(large.remove());
#ifdef Q_OS_UNIX
        // Saving onto a pipe would replace it with a file; reading pipes is FileIo's test.
        const QString pipe = path("pipe.vop");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(errorOf([&] { DocumentIo::save(pipe, document); }),
                 QStringLiteral("Это не файл, а устройство или канал"));
        QVERIFY(!QFileInfo(pipe).isFile());
#endif
    }

    void missingFileGivesTheSystemsMessage() {
        QTextDocument document;
        try {
            DocumentIo::load(path("missing.vop"), document);
            QFAIL("no error");
        } catch (const IoError& error) {
            // The code is compared and not the message, because the wording comes from the system.
            // QFAIL above is reached when load returns normally, which would otherwise pass
            // unnoticed.
            QCOMPARE(error.code(), int(IoError::FileNotFound));
        }
    }

    void saveByExtension() {
        QTextDocument document;
        // insertText turns each "\n" into a new paragraph, so the document has three, the last one
        // empty. Plain text puts CR LF between paragraphs and none after the last, which gives the
        // two line ends expected below.
        QTextCursor(&document).insertText(QStringLiteral("Вопрос 1\nВопрос 2\n"));
        DocumentIo::save(path("out.TXT"), document);
        QCOMPARE(FileFixtures::readBytes(path("out.TXT")),
                 QByteArray("\xc2\xee\xef\xf0\xee\xf1 1\r\n\xc2\xee\xef\xf0\xee\xf1 2\r\n"));
        DocumentIo::save(path("out.vop"), document);
        QVERIFY(FileFixtures::readBytes(path("out.vop")).startsWith("{\\rtf1"));
        DocumentIo::save(path("noextension"), document);
        QVERIFY(FileFixtures::readBytes(path("noextension")).startsWith("{\\rtf1"));

        // The same document takes both loads, so the second also shows that loading replaces the
        // earlier content and does not add to it.
        QTextDocument back;
        DocumentIo::load(path("out.vop"), back);
        QCOMPARE(back.toPlainText(), document.toPlainText());
        DocumentIo::load(path("out.TXT"), back);
        QCOMPARE(back.toPlainText(), document.toPlainText());
    }

    // Windows-1251 cannot hold every character: such a text goes to UTF-8 behind a byte-order
    // mark rather than losing characters, and reads back whole.
    // What the program would refuse to open again is not written at all.
    void aDocumentTooLargeToOpenAgainIsNotWritten() {
        QTemporaryDir dir;
        QTextDocument document;
        document.setPlainText(QStringLiteral("Вопрос о законе Ома"));
        const QString path = dir.filePath(QStringLiteral("большой.rtf"));
        // The exact size of the RTF is measured first, so that the two limits fall on either side
        // of it: size - 1 refuses and leaves no file, while size itself is still allowed.
        const qint64 size = RtfWriter::toRtf(document).size();
        try {
            DocumentIo::saveReadable(path, document, size - 1);
            QFAIL("a document above the limit was written");
        } catch (const UserError& error) {
            QCOMPARE(error.text(), QStringLiteral("Документ «большой.rtf» не записан: он занял "
                                                  "бы %1 байт, а программа открывает документы "
                                                  "не больше %2 байт")
                                       .arg(size)
                                       .arg(size - 1));
        }
        QVERIFY(!QFile::exists(path));
        DocumentIo::saveReadable(path, document, size);
        QCOMPARE(FileFixtures::readBytes(path).size(), size);
    }

    // Two Greek letters are enough to change the encoding of the whole file: the Russian word on
    // the second line is written in UTF-8 as well. Line ends stay CR LF.
    void plainTextKeepsWhatWindows1251Lacks() {
        QTextDocument document;
        QTextCursor(&document).insertText(QStringLiteral("α и ω\nвторая"));
        DocumentIo::save(path("greek.txt"), document);
        QCOMPARE(FileFixtures::readBytes(path("greek.txt")),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("α и ω\r\nвторая").toUtf8());
        QTextDocument back;
        DocumentIo::load(path("greek.txt"), back);
        QCOMPARE(back.toPlainText(), document.toPlainText());
    }

    void failedWriteKeepsTheOldFile() {
        const QByteArray old(100, 'x');
        FileFixtures::writeBytes(path("full.vop"), old);
        QTextDocument document;
        // 5000 letters take at least 5000 bytes in any encoding, well over the limit of 1000 set
        // next. The old file of 100 bytes is written before the limit applies and fits under it
        // anyway.
        document.setPlainText(QString(5000, u'я'));
        FileSizeLimit limit(1000);
        if (!limit.active())
            QSKIP("file size limits are not available here");
        QCOMPARE(errorOf([&] { DocumentIo::save(path("full.vop"), document); }),
                 QStringLiteral("Диск полон"));
        // The old bytes must be complete, so a save may not empty or overwrite the target before
        // the new content is fully written.
        QCOMPARE(FileFixtures::readBytes(path("full.vop")), old);
    }

    void readOnlyFileGivesTheSystemsMessage() {
        // A user with rights over read-only files, such as root, would save without an error, and
        // the test would then fail for no fault of the code.
        if (FileFixtures::canWriteReadOnlyFiles())
            QSKIP("this user may write read-only files");
        FileFixtures::writeBytes(path("ro.vop"), "old");
        FileFixtures::setReadOnly(path("ro.vop"), true);
        QTextDocument document;
        try {
            DocumentIo::save(path("ro.vop"), document);
            QFAIL("no error");
        } catch (const IoError& error) {
            QCOMPARE(error.code(), int(IoError::AccessDenied));
        }
        // The permission is given back before the folder is removed, since some systems refuse to
        // delete a read-only file.
        FileFixtures::setReadOnly(path("ro.vop"), false);
        QCOMPARE(FileFixtures::readBytes(path("ro.vop")), QByteArray("old"));
    }

    void plainTextLeavesPicturesOut() {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("a"));
        QTextImageFormat image;
        image.setName(QStringLiteral("nothing"));
        cursor.insertImage(image);
        // In the document the picture takes up one character between "a" and "b". The saved text
        // has nothing in its place, not even a blank, while the line separator U+2028 becomes a
        // vertical tab.
        cursor.insertText(QStringLiteral("b\u2028c"));
        DocumentIo::save(path("pic.txt"), document);
        QCOMPARE(FileFixtures::readBytes(path("pic.txt")), QByteArray("ab\x0b"
                                                                      "c"));
    }
};

// Text documents need the fonts of a GUI application, which QTEST_MAIN creates before the tests
// run.
QTEST_MAIN(TestDocumentIo)
#include "tst_documentio.moc"
