/*
 * Checks the 98-byte settings record kept by OptionsRec: where its fields lie, what a first start
 * writes, and what short, long and read-only files do to it. Each test builds a fresh record,
 * moves it to or from a file in one shared temporary folder or takes its bytes directly, and
 * compares raw bytes as well as getters.
 */
#include "app/OptionsRec.h"
#include "platform/IoError.h"
#include "support/FileFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace FileFixtures;

class TestOptionsRec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A first start with no settings file, then a close.
    void firstStartThenClose() {
        OptionsRec rec;
        rec.createPreviewRec();
        rec.readOptions(m_dir.filePath(QStringLiteral("absent.dat")));
        rec.setLastProject(OptionsRec::untitledProject());
        const QString path = m_dir.filePath(QStringLiteral("Options.dat"));
        rec.writeOptions(path);

        // Byte 2 is the length of the project name and the text starts at byte 3, so 15 stands
        // before the 15 letters of UntitledProject. The first preview number fills 68 to 71, and
        // the flags at 72 and 73 stay zero.
        QByteArray expected(98, '\0');
        expected[2] = 15;
        expected.replace(3, 15, "UntitledProject");
        const qint32 preview[] = {1, 1, 1, 10, 10, 10, 10};
        qToLittleEndian<qint32>(preview[0], expected.data() + 68);
        // Skips the two flag bytes: i = 1 lands at 74 and i = 6 at 94, so the last number ends at
        // byte 97.
        for (int i = 1; i < 7; ++i)
            qToLittleEndian<qint32>(preview[i], expected.data() + 74 + 4 * (i - 1));
        QCOMPARE(readBytes(path), expected);
    }

    void fileSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fails");
        QTest::newRow("100 bytes: first 98") << 100 << false;
        QTest::newRow("50 bytes: read past end") << 50 << true;
    }
    void fileSize() {
        QFETCH(int, size);
        QFETCH(bool, fails);
        QByteArray content(size, '\0');
        content[0] = 1;
        content[2] = 5;
        content.replace(3, 5, "a.kvb");
        if (size > 67)
            content[67] = 7; // any non-zero flag byte reads as true
        const QString path = m_dir.filePath(QStringLiteral("sized.dat"));
        writeBytes(path, content);

        OptionsRec rec;
        rec.createPreviewRec();
        const QByteArray before = rec.bytes();
        bool failed = false;
        try {
            rec.readOptions(path);
        } catch (const IoError& e) {
            // Another error code leaves this false, so the row that expects a short read would
            // fail.
            failed = e.code() == IoError::ReadPastEnd;
        }
        QCOMPARE(failed, fails);
        QVERIFY(rec.xpMenuActive());
        QCOMPARE(rec.lastProject(), QStringLiteral("a.kvb"));
        const int read = qMin(size, 98);
        QCOMPARE(rec.bytes().left(read), content.left(read));
        // After 50 bytes the other 48 keep what they held before the read; with 98 read, both
        // sides are empty.
        QCOMPARE(rec.bytes().mid(read), before.mid(read));
        if (!fails) {
            QVERIFY(rec.startLoadOn());
            rec.writeOptions(path);
            // The flag byte 7 comes back as 7, not as 1.
            QCOMPARE(readBytes(path), content.left(98));
        }
    }

    void readOnlyFileIsRead() {
        OptionsRec rec;
        rec.createPreviewRec();
        rec.setShortPathOn(true);
        const QString path = m_dir.filePath(QStringLiteral("ro.dat"));
        rec.writeOptions(path);
        setReadOnly(path, true);
        OptionsRec back;
        back.readOptions(path);
        QVERIFY(back.shortPathOn());
        QCOMPARE(back.previewRec(), PreviewRec{});
        // Some systems refuse to delete a read-only file when the temporary folder is removed.
        setReadOnly(path, false);
    }

    // A project path that does not fit is not stored cut: the file then names no last project.
    void lastProjectThatDoesNotFit() {
        OptionsRec rec;
        const QString path = m_dir.filePath(QStringLiteral("long.dat"));
        // 3 + 70 + 4 = 77 characters, while the text has only bytes 3 to 66, 64 in all.
        rec.setLastProject(QStringLiteral("/p/") + QString(70, QLatin1Char('x')) +
                           QStringLiteral(".kvb"));
        QVERIFY(!rec.lastProjectStorable());
        rec.writeOptions(path);
        QCOMPARE(readBytes(path).at(2), '\0');
        OptionsRec back;
        back.readOptions(path);
        QCOMPARE(back.lastProject(), QString());
    }

    void previewFieldsLieWhereTheFileHasThem() {
        OptionsRec rec;
        PreviewRec p;
        p.copies = 3;
        p.orient = true;
        p.numering = true;
        p.columns = 2;
        p.scale = 700;
        p.leftMargin = 11;
        p.rightMargin = 12;
        p.topMargin = 13;
        p.bottomMargin = 14;
        rec.setPreviewRec(p);
        const QByteArray bytes = rec.bytes();
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 68), 3);
        QCOMPARE(bytes.mid(72, 2), QByteArray("\1\1"));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 74), 2);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 78), 700);
        // Three margins fill 82 to 93, so the bottom margin at 94 ends the record.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 94), 14);
        QCOMPARE(rec.previewRec(), p);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestOptionsRec)
#include "tst_optionsrec.moc"
