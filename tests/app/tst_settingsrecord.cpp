/*
 * Checks the 98-byte record kept by SettingsRecord: its field offsets, its first-start contents,
 * and that byte arrays, devices and files are read by one rule. The tests fill a record through
 * its setters or from crafted bytes, then compare raw bytes, getters and, on failure, the code and
 * text of IoError. A snapshot taken before a read shows which bytes a failed read replaced and
 * which it left alone. Files go to one temporary folder, under names the tests do not share.
 */
#include "app/SettingsRecord.h"
#include "platform/IoError.h"
#include "support/FileFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <utility>

using namespace Quorvandel;

using namespace FileFixtures;

namespace {

// Where a record is read from: every reader follows the same rules.
enum class Source { Bytes, Device, File };

} // namespace

class TestSettingsRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A first start with no settings file, then a close.
    void firstStartThenClose() {
        SettingsRecord rec;
        rec.resetPrintSettings();
        // The file does not exist, so the defaults set just before must survive the read.
        rec.readFile(m_dir.filePath(QStringLiteral("absent.dat")));
        rec.setLastProject(SettingsRecord::untitledProject());
        const QString path = m_dir.filePath(QStringLiteral("Options.dat"));
        rec.writeFile(path);

        // Zero bytes stand for flags that are off. Only the name length at 2, the name from 3, and
        // the seven numbers at 68 and from 74 on are not zero.
        QByteArray expected(98, '\0');
        expected[2] = 15;
        expected.replace(3, 15, "UntitledProject");
        const qint32 preview[] = {1, 1, 1, 10, 10, 10, 10};
        qToLittleEndian<qint32>(preview[0], expected.data() + 68);
        for (int i = 1; i < 7; ++i)
            qToLittleEndian<qint32>(preview[i], expected.data() + 74 + 4 * (i - 1));
        QCOMPARE(readBytes(path), expected);
    }

    // However the bytes come, a short input replaces the start of the record and fails with
    // "read past end", and only the first 98 bytes of a longer one are taken.
    void inputSize_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("size");
        const std::pair<Source, const char*> sources[] = {
            {Source::Bytes, "bytes"}, {Source::Device, "device"}, {Source::File, "file"}};
        // Three sources times three sizes make nine rows; 98 is the exact size, with one shorter
        // and one longer input beside it.
        for (const auto& [source, name] : sources) {
            QTest::addRow("%s: 50, read past end", name) << source << 50;
            QTest::addRow("%s: 98, whole", name) << source << 98;
            QTest::addRow("%s: 100, first 98", name) << source << 100;
        }
    }
    void inputSize() {
        QFETCH(Source, source);
        QFETCH(int, size);
        QByteArray content(size, '\0');
        content[0] = 1;
        content[2] = 5;
        content.replace(3, 5, "a.kvb");
        if (size > 67)
            content[67] = 7; // any non-zero flag byte reads as true
        QBuffer device;
        device.setData(content);
        // The buffer is filled and opened for every source, so that its position can also show
        // that the other two leave it alone.
        QVERIFY(device.open(QIODevice::ReadOnly));
        const QString path = m_dir.filePath(QStringLiteral("sized.dat"));
        writeBytes(path, content);

        SettingsRecord rec;
        rec.resetPrintSettings();
        const QByteArray before = rec.bytes();
        int code = 0;
        try {
            switch (source) {
            case Source::Bytes:
                rec.readFrom(content);
                break;
            case Source::Device:
                rec.readFrom(device);
                break;
            case Source::File:
                rec.readFile(path);
                break;
            }
        } catch (const IoError& e) {
            code = e.code();
            QCOMPARE(e.text(), QStringLiteral("Чтение за окончанием файла"));
        }
        // Code 100 is the read past the end; 0 means that nothing was thrown.
        QCOMPARE(code, size < 98 ? 100 : 0);
        QVERIFY(rec.xpMenus());
        QCOMPARE(rec.lastProject(), QStringLiteral("a.kvb"));
        const int read = qMin(size, 98);
        QCOMPARE(rec.bytes().left(read), content.left(read));
        // For 50 bytes this compares the 48 untouched ones; for 98 and 100 both sides are empty.
        QCOMPARE(rec.bytes().mid(read), before.mid(read));
        // A device is left just behind what was taken: at 50, at 98, or at 98 with two bytes
        // unread.
        QCOMPARE(device.pos(), source == Source::Device ? read : 0);
        if (code == 0) {
            QVERIFY(rec.reloadsLastProject());
            QCOMPARE(rec.writeToBytes(), content.left(98));
            rec.writeFile(path);
            QCOMPARE(readBytes(path), content.left(98));
        }
    }

    // A device that cannot be read is reported before the record or the last project change.
    void unreadableDevice_data() {
        QTest::addColumn<bool>("isFile");
        QTest::newRow("closed buffer") << false;
        QTest::newRow("file not opened") << true;
    }
    void unreadableDevice() {
        QFETCH(bool, isFile);
        // A whole record's worth of bytes, so that only the device not being open can make the
        // read fail.
        const QByteArray whole(98, '\x01');
        QBuffer buffer;
        buffer.setData(whole);
        const QString path = m_dir.filePath(QStringLiteral("whole.dat"));
        writeBytes(path, whole);
        QFile file(path);

        SettingsRecord rec;
        rec.resetPrintSettings();
        rec.setLastProject(QStringLiteral("/home/teacher/Физика.kvb"));
        const QByteArray before = rec.bytes();
        try {
            // QFile and QBuffer are unrelated types to the conditional operator; the cast gives
            // both branches the type QIODevice&.
            rec.readFrom(isFile ? static_cast<QIODevice&>(file) : buffer);
            QFAIL("the read succeeded");
        } catch (const IoError& e) {
            QCOMPARE(e.code(), 100);
            QCOMPARE(e.text(), QStringLiteral("Чтение за окончанием файла"));
        }
        QCOMPARE(rec.bytes(), before);
        QCOMPARE(rec.lastProject(), QStringLiteral("/home/teacher/Физика.kvb"));
    }

    void readOnlyFileIsRead() {
        SettingsRecord rec;
        rec.resetPrintSettings();
        rec.setShortPathInTitle(true);
        const QString path = m_dir.filePath(QStringLiteral("ro.dat"));
        rec.writeFile(path);
        setReadOnly(path, true);
        SettingsRecord back;
        back.readFile(path);
        QVERIFY(back.shortPathInTitle());
        QCOMPARE(back.printSettings(), PrintSettings{});
        // Some systems do not delete a read-only file, which would leave the temporary folder
        // behind.
        setReadOnly(path, false);
    }

    // A project path that does not fit is not stored cut: the file then names no last project.
    void lastProjectThatDoesNotFit() {
        SettingsRecord rec;
        const QString path = m_dir.filePath(QStringLiteral("long.dat"));
        // 77 characters against a field of 64: the text starts at byte 3 and the flag at 67
        // follows it.
        rec.setLastProject(QStringLiteral("/p/") + QString(70, QLatin1Char('x')) +
                           QStringLiteral(".kvb"));
        QVERIFY(!rec.lastProjectStorable());
        rec.writeFile(path);
        // A zero length at byte 2 is how the file says that there is no last project.
        QCOMPARE(readBytes(path).at(2), '\0');
        SettingsRecord back;
        back.readFile(path);
        QCOMPARE(back.lastProject(), QString());
    }

    void previewFieldsLieWhereTheFileHasThem() {
        SettingsRecord rec;
        PrintSettings p;
        p.copies = 3;
        p.landscape = true;
        p.numberSheets = true;
        p.columns = 2;
        p.scale = 700;
        p.leftMargin = 11;
        p.rightMargin = 12;
        p.topMargin = 13;
        p.bottomMargin = 14;
        rec.setPrintSettings(p);
        const QByteArray bytes = rec.bytes();
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 68), 3);
        QCOMPARE(bytes.mid(72, 2), QByteArray("\1\1"));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 74), 2);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 78), 700);
        // Columns and scale take 74 to 81 and three margins 82 to 93, which puts the bottom margin
        // in the last four bytes.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 94), 14);
        QCOMPARE(rec.printSettings(), p);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
