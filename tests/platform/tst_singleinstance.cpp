#include "platform/HandOffRequest.h"
#include "platform/SingleInstance.h"
#include "support/FileFixtures.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Quorvandel;

namespace {

const QString kKey = QStringLiteral("QuorvandelBetaMutex");

// Sends raw bytes to the first instance, as a stranger on the channel might, and waits until
// the first instance has refused them by closing the channel.
void sendRefused(const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverAddress(kKey));
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

// Sends the start of a request and hangs up.
void sendUnfinished(const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverAddress(kKey));
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(1000));
    socket.abort();
}

} // namespace

// The program's single-instance hand-off between real processes: this test plays the first
// instance (or stands aside for one) and starts the program as the second.
class TestSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestsAreReadWholeOrRefused_data();
    void requestsAreReadWholeOrRefused();
    void secondStartHandsItsFileToTheFirst();
    void onlyWellFormedHandOffsAreTaken();
    void secondStartDoesNotWaitForAFirstThatNeverAnswers();
    void lockAndChannelOfACrashedInstanceAreTakenOver();
};

void TestSingleInstance::requestsAreReadWholeOrRefused_data() {
    using State = HandOffRequest::Parsed::State;
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* tag, const QByteArray& bytes, State state, QString name) {
        QTest::newRow(tag) << bytes << int(state) << name;
    };
    row("nothing yet", "", State::Incomplete, {});
    row("part of the prefix", "QUORVANDEL-O", State::Incomplete, {});
    row("name without its end", "QUORVANDEL-OPEN /a.vop", State::Incomplete, {});
    row("whole", HandOffRequest::encode(QStringLiteral("/б.vop")), State::Complete,
        QStringLiteral("/б.vop"));
    row("empty name", "QUORVANDEL-OPEN \n", State::Complete, QString());
    row("another greeting", "HELLO\n", State::Refused, {});
    row("line feed inside the prefix", "QUORVANDEL\n", State::Refused, {});
    row("control character", "QUORVANDEL-OPEN a\tb\n", State::Refused, {});
    row("not UTF-8", "QUORVANDEL-OPEN \xc3\x28\n", State::Refused, {});
    row("longest name", HandOffRequest::encode(QString(HandOffRequest::kMaxNameBytes, 'a')),
        State::Complete, QString(HandOffRequest::kMaxNameBytes, 'a'));
    row("name too long",
        "QUORVANDEL-OPEN " + QByteArray(HandOffRequest::kMaxNameBytes + 1, 'a') + '\n',
        State::Refused, {});
    row("too long without an end",
        "QUORVANDEL-OPEN " + QByteArray(HandOffRequest::kMaxNameBytes + 1, 'a'), State::Refused,
        {});
}

void TestSingleInstance::requestsAreReadWholeOrRefused() {
    QFETCH(QByteArray, received);
    const HandOffRequest::Parsed parsed = HandOffRequest::parse(received);
    QTEST(int(parsed.state), "state");
    QTEST(parsed.fileName, "name");
}

void TestSingleInstance::secondStartHandsItsFileToTheFirst() {
    SingleInstance first(kKey);
    if (!first.claim())
        QSKIP("another instance of the program runs for this user");
    QSignalSpy handed(&first, &SingleInstance::fileHandedOver);
    QTemporaryDir dir;
    QProcess second;
    second.setWorkingDirectory(dir.path());
    second.start(TestPaths::programBinary(), {QStringLiteral("a.vop")});
    QVERIFY(handed.wait(5000));
    QCOMPARE(handed.at(0).at(0).toString(), dir.path() + QStringLiteral("/a.vop"));
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QProcess bare;
    bare.start(TestPaths::programBinary(), {});
    QVERIFY(handed.wait(5000));
    QCOMPARE(handed.at(1).at(0).toString(), QString());
    QVERIFY(bare.waitForFinished(5000));
    QCOMPARE(bare.exitCode(), 0);
}

void TestSingleInstance::onlyWellFormedHandOffsAreTaken() {
    SingleInstance first(kKey);
    if (!first.claim())
        QSKIP("another instance of the program runs for this user");
    QSignalSpy handed(&first, &SingleInstance::fileHandedOver);
    sendRefused("GET / HTTP/1.0\n");
    sendRefused("QUORVANDEL-OPEN " + QByteArray(HandOffRequest::kMaxNameBytes + 10, 'a') + '\n');
    sendRefused("QUORVANDEL-OPEN bad\x01name\n");
    sendRefused("QUORVANDEL-OPEN \xff\xfe\n");
    QCOMPARE(handed.count(), 0);
    sendUnfinished("QUORVANDEL-OPEN no end of line");

    // A real hand-off after them is the only one taken.
    QProcess second;
    second.start(TestPaths::programBinary(), {QStringLiteral("/tmp/Вопросы.vop")});
    QVERIFY(handed.wait(5000));
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(handed.count(), 1);
    QCOMPARE(handed.at(0).at(0).toString(), QStringLiteral("/tmp/Вопросы.vop"));
}

void TestSingleInstance::secondStartDoesNotWaitForAFirstThatNeverAnswers() {
    SingleInstance first(kKey);
    if (!first.claim())
        QSKIP("another instance of the program runs for this user");
    QProcess second;
    second.start(TestPaths::programBinary(), {QStringLiteral("/tmp/x.vop")});
    // Blocking here keeps this (first) instance from answering; the second gives up and ends
    // (how soon is measured by bench/bench_singleinstance).
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

void TestSingleInstance::lockAndChannelOfACrashedInstanceAreTakenOver() {
    {
        SingleInstance probe(kKey);
        if (!probe.claim())
            QSKIP("another instance of the program runs for this user");
    }
    // What a crashed instance leaves: a lock naming a process that is gone, and a channel
    // nobody listens on.
    FileFixtures::writeBytes(SingleInstance::lockFilePath(kKey),
                             "999999\nquorvandel\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    FileFixtures::writeBytes(SingleInstance::serverAddress(kKey), "stale");

    QProcess program;
    program.start(TestPaths::programBinary(), {});
    QVERIFY(program.waitForStarted(5000));
    SingleInstance second(kKey);
    QTRY_VERIFY_WITH_TIMEOUT(second.handOver(QString()), 10000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(5000);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
