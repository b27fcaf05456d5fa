#include "app/CommandLine.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("file");
        using M = CommandLine::Mode;
        QTest::newRow("nothing") << QStringList{} << int(M::Window) << QString();
        QTest::newRow("a file, the rest ignored")
            << QStringList{QStringLiteral("a.vop"), QStringLiteral("b.kvb")} << int(M::Window)
            << QStringLiteral("a.vop");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << int(M::Help) << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << int(M::Version)
                                 << QString();
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate")} << int(M::BadUsage) << QString();
        QTest::newRow("version with extra")
            << QStringList{QStringLiteral("--version"), QStringLiteral("x")} << int(M::BadUsage)
            << QString();
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, file);
        const CommandLine command = CommandLine::parse(arguments);
        QCOMPARE(int(command.mode), mode);
        QCOMPARE(command.file, file);
        QCOMPARE(command.error.isEmpty(), command.mode != CommandLine::Mode::BadUsage);
    }

    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("Quorvandel 1.5\n");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                              << QStringLiteral("Quorvandel 1.5 — ");
        QTest::newRow("bad usage") << QStringList{QStringLiteral("--nonsense")} << 2 << QString();
    }
    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        QProcess process;
        process.start(TestPaths::programBinary(), arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        if (stdoutStart.isEmpty()) {
            QVERIFY(out.isEmpty());
            QVERIFY(!process.readAllStandardError().isEmpty());
        } else {
            QVERIFY2(out.startsWith(stdoutStart), qPrintable(out));
        }
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
