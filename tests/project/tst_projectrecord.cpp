#include "platform/IoError.h"
#include "project/ProjectRecord.h"
#include "support/FileFixtures.h"
#include "support/FileSizeLimit.h"
#include "text/plain/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <utility>

using namespace Quorvandel;

using namespace FileFixtures;

namespace {

qint32 int32In(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

QByteArray shortString(const QString& text) {
    const QByteArray encoded = Cp1251::encode(text).bytes;
    return char(encoded.size()) + encoded;
}

QString pathOfLength(const QString& dir, int length,
                     const QString& suffix = QStringLiteral(".vop")) {
    QString path = dir + QLatin1Char('/');
    path += QString(length - path.size() - suffix.size(), QLatin1Char('q'));
    return path + suffix;
}

ProjectRecord defaults(const QString& appDir = QStringLiteral("/opt/q/")) {
    ProjectRecord rec;
    rec.createDefaults(appDir);
    return rec;
}

// Where a record is read from: every reader follows the same rules.
enum class Source { Bytes, Device, File };

// Open for reading, but every read fails.
class FailingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

class TestProjectRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    void defaultRecordBytes() {
        ProjectRecord rec = defaults();
        const QString path = m_dir.filePath(QStringLiteral("defaults.kvb"));
        rec.writeFile(path);
        const QByteArray bytes = readBytes(path);
        QCOMPARE(bytes.size(), 1166);
        const qint32 ints[] = {15, 5, 5, 1, 1, 2, 1, 1, 1, 0, 1, 1, 10};
        for (int i = 0; i < 13; ++i)
            QCOMPARE(int32In(bytes, i * 4), ints[i]);
        QCOMPARE(bytes.mid(52, 4), QByteArray("\0\1\0\1", 4));
        QCOMPARE(bytes.mid(56, 21),
                 shortString(QStringLiteral("/opt/q/ShablonFile/DEMO.hbl")).left(21));
        QCOMPARE(bytes.mid(121, 22), shortString(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ")));
        QCOMPARE(bytes.at(121), char(21));
        QCOMPARE(bytes.mid(154, 16), shortString(QStringLiteral("Times New Roman")));
        for (int i = 0; i < 15; ++i)
            QCOMPARE(bytes.at(187 + 65 * i), char(0));
        QCOMPARE(int32In(bytes, 1162), 0);
    }

    // The default template is AppDir + "ShablonFile/DEMO.hbl" (20 characters): past 44
    // characters of AppDir the field holds it cut to 64, memory keeps it whole.
    void defaultTemplateWithLongAppDir_data() {
        QTest::addColumn<int>("appDirLength");
        QTest::newRow("44, fits exactly") << 44;
        QTest::newRow("45, cut by one") << 45;
        QTest::newRow("60, cut inside the file name") << 60;
        QTest::newRow("70, only the folder") << 70;
    }
    void defaultTemplateWithLongAppDir() {
        QFETCH(int, appDirLength);
        const QString appDir =
            QStringLiteral("/") + QString(appDirLength - 2, QLatin1Char('d')) + QStringLiteral("/");
        const ProjectRecord rec = defaults(appDir);
        const QString full = appDir + QStringLiteral("ShablonFile/DEMO.hbl");
        QCOMPARE(rec.templatePath(), full);
        const QByteArray field = rec.bytes().mid(ProjectRecord::ShablFileAt, 65);
        QCOMPARE(int(uchar(field.at(0))), qMin(64, full.size()));
        QCOMPARE(field.mid(1, uchar(field.at(0))), full.left(64).toLatin1());
    }

    // Bytes after a string's length are kept; a damaged count or length byte is clamped on use,
    // and the record still goes back to disk exactly as it came.
    void roundTripKeepsEveryByte_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<qint32>("fileCount");
        QTest::addColumn<int>("lengthByte");
        QTest::newRow("dirty tails, 3 files") << 1u << 3 << 10;
        QTest::newRow("dirty tails, 15 files") << 2u << 15 << 20;
        QTest::newRow("count 200, lengths 255") << 3u << 200 << 255;
        QTest::newRow("count -7") << 4u << -7 << 64;
    }
    void roundTripKeepsEveryByte() {
        QFETCH(quint32, seed);
        QFETCH(qint32, fileCount);
        QFETCH(int, lengthByte);
        QByteArray original(1166, Qt::Uninitialized);
        QRandomGenerator random(seed);
        for (char& c : original)
            c = char(random.bounded(256));
        for (int offset : {56, 121, 154})
            original[offset] = char(lengthByte);
        for (int i = 0; i < 15; ++i)
            original[187 + 65 * i] = char(lengthByte);
        qToLittleEndian<qint32>(fileCount, original.data() + 1162);

        ProjectRecord rec = defaults();
        rec.readFrom(original, m_dir.path());
        QCOMPARE(rec.fileCount(), qBound(0, fileCount, 15));
        QVERIFY(rec.caption().size() <= 32);
        QVERIFY(rec.file(rec.fileCount() - 1).size() <= 64 + m_dir.path().size() + 1);
        QCOMPARE(rec.writeToBytes(m_dir.path()), original);
    }

    void missingFileChangesNothing() {
        ProjectRecord rec = defaults();
        rec.setTicketCount(42);
        const QByteArray before = rec.bytes();
        rec.readFile(m_dir.filePath(QStringLiteral("absent.kvb")));
        QCOMPARE(rec.bytes(), before);
    }

    // However the bytes come, a short input replaces the start of the record and then fails
    // with "read past end", and only the first 1166 bytes of a longer one are taken.
    void inputSize_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("size");
        const std::pair<Source, const char*> sources[] = {
            {Source::Bytes, "bytes"}, {Source::Device, "device"}, {Source::File, "file"}};
        for (const auto& [source, name] : sources) {
            QTest::addRow("%s: empty", name) << source << 0;
            QTest::addRow("%s: 1000, read past end", name) << source << 1000;
            QTest::addRow("%s: 1166, whole", name) << source << 1166;
            QTest::addRow("%s: 2000, first 1166", name) << source << 2000;
        }
    }
    void inputSize() {
        QFETCH(Source, source);
        QFETCH(int, size);
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            content[i] = char(i * 7 + 3);
        QBuffer device;
        device.setData(content);
        QVERIFY(device.open(QIODevice::ReadOnly));
        const QString path = m_dir.filePath(QStringLiteral("sized.kvb"));
        writeBytes(path, content);

        ProjectRecord rec = defaults();
        const QByteArray before = rec.bytes();
        int code = 0;
        try {
            switch (source) {
            case Source::Bytes:
                rec.readFrom(content, m_dir.path());
                break;
            case Source::Device:
                rec.readFrom(device, m_dir.path());
                break;
            case Source::File:
                rec.readFile(path);
                break;
            }
        } catch (const IoError& e) {
            code = e.code();
            QCOMPARE(e.text(), QStringLiteral("Чтение за окончанием файла"));
        }
        QCOMPARE(code, size < 1166 ? 100 : 0);
        const int read = qMin(size, 1166);
        QCOMPARE(rec.bytes().left(read), content.left(read));
        QCOMPARE(rec.bytes().mid(read), before.mid(read));
        // a device is left just after the record, ready for whatever follows it
        QCOMPARE(device.pos(), source == Source::Device ? read : 0);
    }

    // A device that cannot be read is reported before the record, or the paths held beside it,
    // change.
    void unreadableDevice_data() {
        QTest::addColumn<QString>("device");
        QTest::newRow("closed buffer") << QStringLiteral("closed buffer");
        QTest::newRow("buffer open for writing") << QStringLiteral("write-only buffer");
        QTest::newRow("file not opened") << QStringLiteral("unopened file");
        QTest::newRow("read fails") << QStringLiteral("failing");
    }
    void unreadableDevice() {
        QFETCH(QString, device);
        const QByteArray whole(1166, '\x01');
        QBuffer buffer;
        buffer.setData(whole);
        const QString path = m_dir.filePath(QStringLiteral("whole.kvb"));
        writeBytes(path, whole);
        QFile file(path);
        FailingDevice failing;
        QIODevice* input = &buffer;
        if (device == QStringLiteral("write-only buffer")) {
            QVERIFY(buffer.open(QIODevice::WriteOnly));
        } else if (device == QStringLiteral("unopened file")) {
            input = &file;
        } else if (device == QStringLiteral("failing")) {
            QVERIFY(failing.open(QIODevice::ReadOnly));
            input = &failing;
        }

        ProjectRecord rec = defaults();
        rec.setFile(0, QStringLiteral("/q/Алгебра.vop"));
        rec.setFileCount(1);
        const QByteArray before = rec.bytes();
        try {
            rec.readFrom(*input, m_dir.path());
            QFAIL("the read succeeded");
        } catch (const IoError& e) {
            QCOMPARE(e.code(), 100);
            QCOMPARE(e.text(), QStringLiteral("Чтение за окончанием файла"));
        }
        QCOMPARE(rec.bytes(), before);
        QCOMPARE(rec.file(0), QStringLiteral("/q/Алгебра.vop"));
    }

    // Relative paths in a record name files in the folder the reader is given. Written back for
    // the same folder the record keeps its bytes; written for another folder it names the same
    // files, now by their whole paths.
    void relativePathsResolveAgainstBaseDir_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("baseDir");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("/home/teacher/projects");
        QTest::newRow("beside the project") << QStringLiteral("Алгебра.vop") << base
                                            << QStringLiteral("/home/teacher/projects/Алгебра.vop");
        QTest::newRow("in a subfolder")
            << QStringLiteral("9 класс/Алгебра.vop") << base
            << QStringLiteral("/home/teacher/projects/9 класс/Алгебра.vop");
        QTest::newRow("in a folder beside it") << QStringLiteral("../common/./Физика.vop") << base
                                               << QStringLiteral("/home/teacher/common/Физика.vop");
        QTest::newRow("absolute: as it is")
            << QStringLiteral("/srv/q/Физика.vop") << base << QStringLiteral("/srv/q/Физика.vop");
        QTest::newRow("no base folder: as it is")
            << QStringLiteral("sub/Алгебра.vop") << QString() << QStringLiteral("sub/Алгебра.vop");
    }
    void relativePathsResolveAgainstBaseDir() {
        QFETCH(QString, stored);
        QFETCH(QString, baseDir);
        QFETCH(QString, expected);
        QByteArray input = defaults().bytes();
        input.replace(ProjectRecord::ShablFileAt, stored.size() + 1, shortString(stored));
        input.replace(187, stored.size() + 1, shortString(stored));
        qToLittleEndian<qint32>(1, input.data() + 1162);

        ProjectRecord fromBytes = defaults();
        fromBytes.readFrom(input, baseDir);
        QBuffer device;
        device.setData(input);
        QVERIFY(device.open(QIODevice::ReadOnly));
        ProjectRecord fromDevice = defaults();
        fromDevice.readFrom(device, baseDir);
        for (const ProjectRecord* rec : {&fromBytes, &fromDevice}) {
            QCOMPARE(rec->file(0), expected);
            QCOMPARE(rec->templatePath(), expected);
        }

        QCOMPARE(fromBytes.writeToBytes(baseDir), input);
        const QByteArray moved = fromBytes.writeToBytes(QStringLiteral("/mnt/elsewhere"));
        QCOMPARE(moved.mid(187, expected.size() + 1), shortString(expected));
        QCOMPARE(moved.mid(ProjectRecord::ShablFileAt, expected.size() + 1), shortString(expected));
    }

    // A project file marked read-only opens for reading like any other.
    void readOnlyFileIsRead() {
        ProjectRecord rec = defaults();
        rec.setTicketCount(33);
        const QString path = m_dir.filePath(QStringLiteral("ro.kvb"));
        rec.writeFile(path);
        setReadOnly(path, true);
        ProjectRecord back = defaults();
        back.readFile(path);
        QCOMPARE(back.ticketCount(), 33);
        setReadOnly(path, false);
    }

    void failedWriteLeavesOldFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.kvb"));
        ProjectRecord rec = defaults();
        rec.setTicketCount(7);
        rec.writeFile(path);
        const QByteArray before = readBytes(path);
        rec.setTicketCount(8);
        {
            FileSizeLimit limit(100);
            if (!limit.active())
                QSKIP("no way to make a write fail here");
            QVERIFY_THROWS_EXCEPTION(IoError, rec.writeFile(path));
        }
        QCOMPARE(readBytes(path), before);
        // and no temporary file is left beside it
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.kvb")});
    }

    void writeErrors_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<int>("code");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/p.kvb") << 3;
        QTest::newRow("a folder") << QStringLiteral(".") << 3;
    }
    void writeErrors() {
        QFETCH(QString, relativePath);
        QFETCH(int, code);
        ProjectRecord rec = defaults();
        try {
            rec.writeFile(m_dir.filePath(relativePath));
            QFAIL("the write succeeded");
        } catch (const IoError& e) {
            QCOMPARE(e.code(), code);
        }
    }

    void captionIsCutTo32Characters() {
        ProjectRecord rec = defaults();
        const QString caption = QStringLiteral("БИЛЕТ ДЛЯ ПЕРЕВОДНОГО ЭКЗАМЕНА ПО ФИЗИКЕ");
        QVERIFY(rec.setCaption(caption));
        QCOMPARE(rec.caption(), caption.left(32));
        QCOMPARE(rec.bytes().at(ProjectRecord::CaptNameAt), char(32));
        QVERIFY(!rec.setCaption(QStringLiteral("Ticket ☺")));
        QCOMPARE(rec.caption(), caption.left(32));
    }

    // A path is stored whole when it fits in 64 characters, else relative to the project's
    // folder when that fits; otherwise the project is not written and the user is told.
    void questionFilePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored"); // empty: refused
        const QString project = m_dir.path() + QStringLiteral("/projects");
        QTest::newRow("short absolute")
            << QStringLiteral("/q/Алгебра.vop") << QStringLiteral("/q/Алгебра.vop");
        const QString exactly64 = pathOfLength(QStringLiteral("/q"), 64);
        QTest::newRow("exactly 64") << exactly64 << exactly64;
        const QString longInside = pathOfLength(project + QStringLiteral("/sub"), 90);
        QTest::newRow("long, inside the project folder")
            << longInside << QDir(project).relativeFilePath(longInside);
        QTest::newRow("long, elsewhere")
            << pathOfLength(QStringLiteral("/elsewhere"), 120) << QString();
        QTest::newRow("character outside Windows-1251")
            << QStringLiteral("/q/文件.vop") << QString();
    }
    void questionFilePaths() {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QDir(m_dir.path()).mkpath(QStringLiteral("projects"));
        const QString project = m_dir.filePath(QStringLiteral("projects/p.kvb"));
        writeBytes(project, "old");
        ProjectRecord rec = defaults();
        rec.setFile(0, path);
        rec.setFileCount(1);
        if (stored.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(UserError, rec.writeFile(project));
            QCOMPARE(readBytes(project), QByteArray("old"));
            return;
        }
        rec.writeFile(project);
        QCOMPARE(readBytes(project).mid(187, stored.size() + 1), shortString(stored));
        ProjectRecord back = defaults();
        back.readFile(project);
        QCOMPARE(back.file(0), path);
    }

    void templatePathTooLong_data() {
        QTest::addColumn<bool>("used");
        QTest::newRow("template in use: refused") << true;
        QTest::newRow("template unused: not stored") << false;
    }
    void templatePathTooLong() {
        QFETCH(bool, used);
        const QString project = m_dir.filePath(QStringLiteral("t.kvb"));
        ProjectRecord rec = defaults();
        rec.setUsesTemplate(used);
        rec.setTemplatePath(pathOfLength(QStringLiteral("/far/away"), 100, QStringLiteral(".hbl")));
        if (used) {
            QVERIFY_THROWS_EXCEPTION(UserError, rec.writeFile(project));
            QVERIFY(!QFile::exists(project));
            return;
        }
        rec.writeFile(project);
        QCOMPARE(readBytes(project).at(ProjectRecord::ShablFileAt), char(0));
    }

    void removeAndSwapFiles() {
        ProjectRecord rec = defaults();
        for (int i = 0; i < 3; ++i)
            rec.setFile(i, QStringLiteral("/q/%1.vop").arg(i));
        rec.setFileCount(3);
        rec.swapFiles(0, 2);
        QCOMPARE(rec.file(0), QStringLiteral("/q/2.vop"));
        QCOMPARE(rec.file(2), QStringLiteral("/q/0.vop"));
        rec.removeFile(0);
        QCOMPARE(rec.fileCount(), 2);
        QCOMPARE(rec.file(0), QStringLiteral("/q/1.vop"));
        QCOMPARE(rec.file(1), QStringLiteral("/q/0.vop"));
        QCOMPARE(rec.file(2), QString());

        const QString path = m_dir.filePath(QStringLiteral("moved.kvb"));
        rec.writeFile(path);
        ProjectRecord back = defaults();
        back.readFile(path);
        QCOMPARE(back.fileCount(), 2);
        QCOMPARE(back.file(1), QStringLiteral("/q/0.vop"));
        QCOMPARE(readBytes(path).at(187 + 65 * 2), char(0));

        // Out-of-range indexes and a damaged count touch nothing past the fifteenth entry.
        rec.setFileCount(1000);
        rec.removeFile(14);
        rec.removeFile(15);
        rec.swapFiles(-1, 20);
        rec.setFile(15, QStringLiteral("/x"));
        QCOMPARE(rec.fileCount(), 14);
        QCOMPARE(rec.file(15), QString());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestProjectRecord)
#include "tst_projectrecord.moc"
