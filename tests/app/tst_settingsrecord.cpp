#include "app/SettingsRecord.h"
#include "platform/IoError.h"
#include "support/FileFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Quorvandel;

using namespace FileFixtures;

class TestSettingsRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A first start with no settings file, then a close.
    void firstStartThenClose() {
        SettingsRecord rec;
        rec.resetPrintSettings();
        rec.readFile(m_dir.filePath(QStringLiteral("absent.dat")));
        rec.setLastProject(SettingsRecord::untitledProject());
        const QString path = m_dir.filePath(QStringLiteral("Options.dat"));
        rec.writeFile(path);

        QByteArray expected(98, '\0');
        expected[2] = 15;
        expected.replace(3, 15, "UntitledProject");
        const qint32 preview[] = {1, 1, 1, 10, 10, 10, 10};
        qToLittleEndian<qint32>(preview[0], expected.data() + 68);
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

        SettingsRecord rec;
        rec.resetPrintSettings();
        const QByteArray before = rec.bytes();
        bool failed = false;
        try {
            rec.readFile(path);
        } catch (const IoError& e) {
            failed = e.code() == IoError::ReadPastEnd;
        }
        QCOMPARE(failed, fails);
        QVERIFY(rec.xpMenus());
        QCOMPARE(rec.lastProject(), QStringLiteral("a.kvb"));
        const int read = qMin(size, 98);
        QCOMPARE(rec.bytes().left(read), content.left(read));
        QCOMPARE(rec.bytes().mid(read), before.mid(read));
        if (!fails) {
            QVERIFY(rec.reloadsLastProject());
            rec.writeFile(path);
            QCOMPARE(readBytes(path), content.left(98));
        }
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
        setReadOnly(path, false);
    }

    // A project path that does not fit is not stored cut: the file then names no last project.
    void lastProjectThatDoesNotFit() {
        SettingsRecord rec;
        const QString path = m_dir.filePath(QStringLiteral("long.dat"));
        rec.setLastProject(QStringLiteral("/p/") + QString(70, QLatin1Char('x')) +
                           QStringLiteral(".kvb"));
        QVERIFY(!rec.lastProjectStorable());
        rec.writeFile(path);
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
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 94), 14);
        QCOMPARE(rec.printSettings(), p);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_APPLESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
