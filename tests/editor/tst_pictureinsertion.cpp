/*
 * Checks that a picture file of each supported kind goes into a document at the cursor, and that a
 * file which cannot be used leaves the text as it was. The tests write bytes into a shared
 * temporary directory, hand the path to PictureInsertion::insertFile and inspect the document's
 * image formats and resources. Failure is expected as a thrown UserError whose text can be shown
 * to the user. Inserted pictures also go through RtfWriter and RtfReader, so what is inserted must
 * survive saving as well.
 */
#include "editor/PictureInsertion.h"
#include "platform/UserError.h"
#include "support/PictureFixtures.h"
#include "text/DocumentPictures.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using namespace Quorvandel;

namespace {

constexpr auto kClipboard = u"то, что учитель скопировал";

// In a QTextDocument a picture is a character with an image format, so the search goes through the
// fragments of each block. Formats come back in text order.
QList<QTextImageFormat> imagesOf(const QTextDocument& document) {
    QList<QTextImageFormat> images;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                images << format.toImageFormat();
        }
    }
    return images;
}

// The format holds only a name and the shown size; the pixels are a resource of the document under
// that name. A resource that is no image gives a null QImage, which the size comparison in the
// test then catches.
QImage shownImage(const QTextDocument& document, const QTextImageFormat& format) {
    return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// Unequal sides and a single blue pixel at the bottom right make a swapped width and height, or a
// mirrored picture, show up in the checks.
QImage twoColours() {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixelColor(5, 3, Qt::blue);
    return image;
}

} // namespace

class TestPictureInsertion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dialogListsEveryReadableKind();
    void eachFormatGoesIntoTheText_data();
    void eachFormatGoesIntoTheText();
    void unreadableFilesInsertNothing_data();
    void unreadableFilesInsertNothing();

private:
    QString write(const QString& name, const QByteArray& bytes);
    // Lives as long as the test object and deletes its files when destroyed.
    QTemporaryDir m_dir;
};

void TestPictureInsertion::initTestCase() {
    // A failure here makes Qt Test skip the test functions, which could not write their files
    // anyway.
    QVERIFY(m_dir.isValid());
}

// Returns the path, or an empty string if the file cannot be opened or not all bytes are taken;
// callers must check for that. The QFile closes on return, so the path can be read at once.
QString TestPictureInsertion::write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestPictureInsertion::dialogListsEveryReadableKind() {
    // The filter alternates label and pattern, separated by bars, hence the even count. The first
    // pair gathers the patterns of all kinds; the following pairs hold one kind each.
    const QStringList parts = PictureInsertion::dialogFilter().split(QLatin1Char('|'));
    QCOMPARE(parts.size() % 2, 0);
    QCOMPARE(parts.at(0), QStringLiteral("Все рисунки"));
    QVERIFY(parts.at(1).startsWith(QStringLiteral("*.bmp;*.ico;*.emf;*.wmf;")));
    QCOMPARE(parts.mid(2, 8),
             (QStringList{"Точечные рисунки", "*.bmp", "Значки", "*.ico", "Расширенные метафайлы",
                          "*.emf", "Метафайлы", "*.wmf"}));
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format);
        QVERIFY2(parts.at(1).split(QLatin1Char(';')).contains(pattern), format.constData());
        // Matches a whole part, so the combined pattern list does not satisfy it: each format Qt
        // can read needs an entry of its own too.
        QVERIFY2(parts.contains(pattern), format.constData());
    }
}

void TestPictureInsertion::eachFormatGoesIntoTheText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("corner"); // the colour of the bottom-right pixel
    const QImage image = twoColours();
    QTest::newRow("PNG") << "a.png" << imageBytes(image) << QSize(6, 4) << QColor(Qt::blue);
    QTest::newRow("BMP") << "a.bmp" << imageBytes(image, "BMP") << QSize(6, 4) << QColor(Qt::blue);
    // Scaling here is unsmoothed and ignores the proportions, so the corner pixel stays pure blue
    // at 16 by 16.
    QTest::newRow("icon") << "a.ico" << imageBytes(image.scaled(16, 16), "ICO") << QSize(16, 16)
                          << QColor(Qt::blue);
    // One red pixel; Qt reads GIF but does not write it.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ff0000000000"
                                               "21f90400000000002c000000000100010000"
                                               "02024401003b");
    QTest::newRow("GIF") << "a.gif" << gif << QSize(1, 1) << QColor(Qt::red);
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    // JPEG is lossy, so the row passes an invalid colour, which switches off the corner
    // comparison.
    QTest::newRow("JPEG") << "a.jpg" << imageBytes(grey, "JPEG") << QSize(8, 8) << QColor();
    QTest::newRow("WMF holding a bitmap")
        << "a.wmf" << wmfHolding(dib(Qt::green)) << QSize(1, 1) << QColor(Qt::green);
    QTest::newRow("EMF holding a bitmap")
        << "a.emf" << emfHolding(dib(Qt::green)) << QSize(1, 1) << QColor(Qt::green);
}

void TestPictureInsertion::eachFormatGoesIntoTheText() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QColor, corner);
    // Skips only the current row, so the other formats are still tested.
    if (bytes.isEmpty())
        QSKIP("Qt's image writer lacks this format here");
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    // Filled before the insertion so that the later comparison shows the user's clipboard is left
    // untouched.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(kClipboard));

    QTextDocument document;
    document.setPlainText(QStringLiteral("рисунок: X."));
    QTextCursor cursor(&document);
    // "рисунок: " takes positions 0 to 8, so 9 to 10 selects the X, which the picture must
    // replace.
    cursor.setPosition(9);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    PictureInsertion::insertFile(cursor, path);

    QCOMPARE(document.toPlainText(),
             QStringLiteral("рисунок: ") + QChar(QChar::ObjectReplacementCharacter) + u'.');
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf16(kClipboard));
    const QList<QTextImageFormat> images = imagesOf(document);
    QCOMPARE(images.size(), 1);
    // The picture is shown at one unit per pixel: the 6 by 4 image gets width 6 and height 4.
    QCOMPARE(QSizeF(images[0].width(), images[0].height()), QSizeF(size));
    const QImage shown = shownImage(document, images[0]);
    QCOMPARE(shown.size(), size);
    if (corner.isValid())
        QCOMPARE(shown.pixelColor(size.width() - 1, size.height() - 1), corner);

    // Saved and read back, the picture is still there, of the same size.
    QTextDocument reread;
    QVERIFY(RtfReader::fromRtf(RtfWriter::toRtf(document), reread));
    const QList<QTextImageFormat> back = imagesOf(reread);
    QCOMPARE(back.size(), 1);
    QCOMPARE(QSizeF(back[0].width(), back[0].height()), QSizeF(size));
    // Looks the picture up in the reread document's own resources, so the pixels must have
    // travelled through the RTF.
    if (corner.isValid())
        QCOMPARE(shownImage(reread, back[0]).pixelColor(size.width() - 1, size.height() - 1),
                 corner);
}

void TestPictureInsertion::unreadableFilesInsertNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A metafile of lines and shapes only: header and end record.
    QByteArray drawn = wmfHolding(dib(Qt::green));
    // Keeps the first 40 and last 6 bytes and drops everything between, the bitmap included.
    drawn = drawn.first(22 + 18) + drawn.last(6);
    QTest::newRow("drawn metafile") << "drawn.wmf" << drawn << "Метафайл «";
    // Begins with a valid PNG signature, so it is recognised as PNG but has no image data to read.
    QTest::newRow("damaged PNG") << "broken.png" << QByteArray("\x89PNG\r\n\x1a\nnothing")
                                 << "Не удалось прочитать рисунок «";
    QTest::newRow("not a picture")
        << "text.bmp" << QByteArray("просто текст") << "Не удалось прочитать рисунок «";
    QTest::newRow("no such file") << "" << QByteArray() << "";
}

void TestPictureInsertion::unreadableFilesInsertNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // A row without a name stands for a missing file: its path is built but nothing is written
    // there.
    const QString path =
        name.isEmpty() ? m_dir.filePath(QStringLiteral("нет.png")) : write(name, bytes);
    QVERIFY(!path.isEmpty());
    QTextDocument document;
    document.setPlainText(QStringLiteral("текст"));
    QTextCursor cursor(&document);
    // With everything selected, an insertion that removed the selection before failing to read the
    // file would lose the text and fail the last comparison.
    cursor.select(QTextCursor::Document);
    try {
        PictureInsertion::insertFile(cursor, path);
        QFAIL("the file was taken");
    } catch (const UserError& error) {
        // Only the start of the message is compared, which leaves the wording after it free.
        QVERIFY2(error.text().startsWith(message), qPrintable(error.text()));
        QVERIFY(!error.text().isEmpty());
    }
    QCOMPARE(document.toPlainText(), QStringLiteral("текст"));
}

// Also creates the application object, which the clipboard needs.
QTEST_MAIN(TestPictureInsertion)
#include "tst_pictureinsertion.moc"
