#include "platform/AppPaths.h"
#include "support/FileFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Quorvandel;

class TestAppPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's data lies beside a built or unpacked program, under share/quorvandel/ beside
    // the bin/ of an installed one.
    void dataBesideOrInstalled() {
        QTemporaryDir root;
        const QString built = root.filePath(QStringLiteral("build/"));
        QVERIFY(QDir().mkpath(built + QStringLiteral("InputFile")));
        QCOMPARE(AppPaths::dataDirFor(built), built);

        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        const QString share = root.filePath(QStringLiteral("usr/share/quorvandel/"));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(share + QStringLiteral("InputFile")));
        QCOMPARE(AppPaths::dataDirFor(bin), share);

        const QString bare = root.filePath(QStringLiteral("bare/"));
        QVERIFY(QDir().mkpath(bare));
        QCOMPARE(AppPaths::dataDirFor(bare), bare);
    }

    // A read-only install keeps the user's files in the user's folder, seeded from its own.
    void readOnlyDataSeedsTheUsersFolder() {
        if (FileFixtures::canWriteReadOnlyFiles())
            QSKIP("this user may write to read-only folders");
        QTemporaryDir root;
        const QString share = root.filePath(QStringLiteral("share/"));
        QVERIFY(QDir().mkpath(share + QStringLiteral("InputFile")));
        FileFixtures::writeBytes(share + QStringLiteral("InputFile/a.vop"), "{\\rtf1 a}");
        QFile(share).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        const QString user = root.filePath(QStringLiteral("user/"));
        QCOMPARE(AppPaths::appDirFor(share, user), user);
        QVERIFY(QFile::exists(user + QStringLiteral("InputFile/a.vop")));
        QFile(share).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(AppPaths::appDirFor(share, user), share);
    }
};

QTEST_APPLESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
