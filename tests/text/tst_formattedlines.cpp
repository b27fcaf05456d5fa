// A file read as lines must give a run exactly what a document read from it gives: the same
// lines, the same text, the same character formats, the pictures with their images.
#include "support/DocumentLines.h"
#include "support/FileFixtures.h"
#include "text/DocumentIo.h"
#include "text/DocumentPictures.h"
#include "text/FormattedLines.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

using namespace Quorvandel;

namespace {

// Gives a picture as an RTF group: a PNG made in memory, written as hex digits. The goal sizes are
// in twips, 1440 to the inch, so 300 by 200 asks for about 20 by 13 pixels at 96 dpi. That differs
// from the 3 by 2 pixels of the image, so a reader that ignores the goals gives another size.
QByteArray pngPictureRtf() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picwgoal300\\pichgoal200 " + png.toHex() + "}";
}

} // namespace

// The first two tests load files through DocumentIo into a FormattedLines, one of them beside a
// QTextDocument that serves as the model. The others fill a FormattedLines by hand and look at
// what insertLine puts into a document.
class TestFormattedLines : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void readsAsTheDocumentReaderDoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The outer group stays open here, and each row that starts with this header closes it
        // with its own last brace.
        const QByteArray fonts = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}"
                                 "{\\f1 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}";
        // Formats are left in several ways: by closing a group, by \cf0 and by \nosupersub. The
        // two \par in a row make an empty third line, which must be kept.
        QTest::newRow("formats across lines")
            << QStringLiteral("a.vop")
            << fonts + "\\f0\\fs24 1. \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1 {\\b bold {\\i both}} "
                       "\\cf1 red\\cf0\\par 2. {\\f1\\fs18\\ul mono}\\super 2\\nosupersub\\par "
                       "\\par 4. last}";
        // The \par before the closing brace ends the second line and so begins a third, empty one.
        QTest::newRow("final empty line")
            << QStringLiteral("b.vop") << fonts + "\\f0 one\\par two\\par }";
        QTest::newRow("tabs and a table row")
            << QStringLiteral("c.vop")
            << fonts + "a\\tab b\\par\\trowd\\cellx1000\\cellx2000 x\\cell y\\cell\\row z}";
        QTest::newRow("picture") << QStringLiteral("d.vop")
                                 << fonts + "1. see " + pngPictureRtf() + " {\\b here}\\par 2.}";
        QTest::newRow("unicode escapes")
            << QStringLiteral("e.vop") << QByteArray("{\\rtf1\\uc1 \\u1025?\\u8470? ok\\par}");
        // LF twice gives an empty line, and \v is a break inside a line, so "break" belongs to the
        // line that starts with the two Cyrillic letters.
        QTest::newRow("plain text, every line end")
            << QStringLiteral("f.txt") << QByteArray("one\r\ntwo\rthree\n\n\xc0\xc1\vbreak\r\n");
        QTest::newRow("plain text, UTF-8 mark")
            << QStringLiteral("g.txt") << QByteArray("\xEF\xBB\xBF\xE2\x84\x96 1\n2");
        QTest::newRow("plain text in a .vop") << QStringLiteral("h.vop") << QByteArray("1\n2\n");
        QTest::newRow("RTF in a .txt") << QStringLiteral("i.txt") << fonts + "{\\b x}\\par y}";
        QTest::newRow("empty file") << QStringLiteral("j.vop") << QByteArray();
    }
    void readsAsTheDocumentReaderDoes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(name);
        FileFixtures::writeBytes(path, bytes);
        QTextDocument document;
        DocumentIo::load(path, document);
        FormattedLines lines;
        DocumentIo::load(path, lines);
        // The helper returns a description of the first thing that differs, or an empty string;
        // QVERIFY2 prints it, so a failing row says what went wrong.
        const QString difference = differenceFromDocument(lines, document);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void failsAsTheDocumentReaderDoes() {
        const QString binary = m_dir.filePath(QStringLiteral("binary.vop"));
        FileFixtures::writeBytes(binary, QByteArray("\x01\x00\x02", 3));
        FormattedLines lines;
        // The line put in beforehand must survive both failed loads, the unreadable content as
        // well as the missing file.
        lines.appendText(u"kept", QTextCharFormat());
        QVERIFY_THROWS_EXCEPTION(std::exception, DocumentIo::load(binary, lines));
        QVERIFY_THROWS_EXCEPTION(
            std::exception, DocumentIo::load(m_dir.filePath(QStringLiteral("missing.vop")), lines));
        QCOMPARE(lines.lineText(0), QStringLiteral("kept"));
    }

    void insertsALineFromAnyCharacter_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("copied");
        // The line has 13 characters: "12) " is 0 to 3, "Закон " is 4 to 9 and "Ома" is 10 to 12.
        // Hence 10 starts exactly on the bold run, 13 is the end and 40 lies beyond it; the last
        // two copy nothing and are not errors.
        QTest::newRow("whole line") << 0 << QStringLiteral("12) Закон Ома");
        QTest::newRow("inside the first run") << 4 << QStringLiteral("Закон Ома");
        QTest::newRow("at the second run") << 10 << QStringLiteral("Ома");
        QTest::newRow("inside the second run") << 11 << QStringLiteral("ма");
        QTest::newRow("at the end") << 13 << QString();
        QTest::newRow("past the end") << 40 << QString();
    }
    void insertsALineFromAnyCharacter() {
        QFETCH(int, from);
        QFETCH(QString, copied);
        FormattedLines lines;
        lines.appendText(u"first line", QTextCharFormat());
        // endLine opens the next line at once, so one call gives the two lines counted below.
        lines.endLine();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        lines.appendText(u"12) ", QTextCharFormat());
        lines.appendText(u"Закон ", QTextCharFormat()); // joins the run before it
        lines.appendText(u"Ома", bold);
        QCOMPARE(lines.lineCount(), 2);
        QCOMPARE(lines.lineText(1), QStringLiteral("12) Закон Ома"));

        QTextDocument target;
        QTextCursor cursor(&target);
        cursor.insertText(QStringLiteral("> "));
        lines.insertLine(cursor, 1, from);
        QCOMPARE(target.toPlainText(), QStringLiteral("> ") + copied);
        // Where something was copied, its last letter comes from the bold run. The rows that copy
        // nothing are left out, as the document then ends in the plain "> ".
        if (copied.endsWith(QLatin1String("а"))) {
            QTextCursor last(&target);
            last.movePosition(QTextCursor::End);
            QVERIFY(last.charFormat().font().bold());
        }
        // a line that does not exist copies nothing
        lines.insertLine(cursor, 2, 0);
        lines.insertLine(cursor, -1, 0);
        QCOMPARE(target.toPlainText(), QStringLiteral("> ") + copied);
    }

    void mergedFormatReachesTextAndPictures() {
        FormattedLines lines;
        QTextCharFormat italic;
        italic.setFontItalic(true);
        lines.appendText(u"a", italic);
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        const DocumentPictures::Picture picture = DocumentPictures::fromImage(image);
        lines.appendPicture(picture.format, picture.image);
        QTextCharFormat font;
        font.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
        font.setFontPointSize(14);
        // Merging comes after the text and the picture are in place and must reach both. It adds
        // to their formats: the italic of "a" and the name of the picture have to remain.
        lines.mergeCharFormat(font);

        QTextDocument target;
        QTextCursor cursor(&target);
        lines.insertLine(cursor, 0, 0);
        lines.insertLine(cursor, 0, 0); // the same picture twice: one image in the document
        QTextCursor at(&target);
        // A cursor reports the format of the character before it, so position 1 asks about "a" and
        // position 2 about the picture.
        at.setPosition(1);
        QVERIFY(at.charFormat().fontItalic());
        QCOMPARE(at.charFormat().fontPointSize(), 14.0);
        at.setPosition(2);
        const QTextImageFormat shown = at.charFormat().toImageFormat();
        QCOMPARE(shown.name(), picture.format.name());
        QCOMPARE(shown.fontPointSize(), 14.0);
        // The document finds an image by the name in its format, so the format and the stored
        // image must agree for the picture to be drawn.
        QCOMPARE(target.resource(QTextDocument::ImageResource, QUrl(shown.name())).value<QImage>(),
                 image);
    }
};

QTEST_MAIN(TestFormattedLines)
#include "tst_formattedlines.moc"
