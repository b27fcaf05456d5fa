#include "platform/FileIo.h"
#include "platform/IoError.h"
#include "platform/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Quorvandel;

namespace {

// Runs `call` and returns the IoError it raised; a code of 0 when none.
template <typename F>
std::pair<int, QString> ioErrorOf(F call) {
    try {
        call();
    } catch (const IoError& error) {
        return {error.code(), error.text()};
    }
    return {0, {}};
}

#ifdef Q_OS_UNIX
// While it lives, opens the pipe for writing whenever a reader waits on it, and closes it again:
// a reader stuck in its open() gets the end of the file, so that a test of a reader that waits
// for a writer fails instead of hanging.
class PipeWriter {
public:
    explicit PipeWriter(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { run(); }) {}
    ~PipeWriter() {
        m_stop = true;
        m_thread.join();
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

private:
    void run() {
        while (!m_stop) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread; // last: it starts once the rest is in place
};
#endif

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void specialFilesAreNeitherReadNorReplaced_data();
    void specialFilesAreNeitherReadNorReplaced();
    void documentsAboveTheLimitAreRefusedUnread();
    void pathsInMessagesShowNoControlCharacters_data();
    void pathsInMessagesShowNoControlCharacters();
};

enum class Access { ReadWhole, ReadStart, Write };

void TestFileIo::specialFilesAreNeitherReadNorReplaced_data() {
    QTest::addColumn<QString>("name"); // "pipe" for a FIFO of the test's own
    QTest::addColumn<int>("access");
    QTest::newRow("pipe read whole") << QStringLiteral("pipe") << int(Access::ReadWhole);
    QTest::newRow("pipe read for a record") << QStringLiteral("pipe") << int(Access::ReadStart);
    QTest::newRow("device read for a record")
        << QStringLiteral("/dev/zero") << int(Access::ReadStart);
    QTest::newRow("pipe written") << QStringLiteral("pipe") << int(Access::Write);
}

void TestFileIo::specialFilesAreNeitherReadNorReplaced() {
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices in the file system are Unix's");
#else
    QFETCH(QString, name);
    QFETCH(int, access);
    QString target = name;
    if (name == QLatin1String("pipe")) {
        target = path(QStringLiteral("pipe.vop"));
        QFile::remove(target);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    const auto [code, text] = ioErrorOf([&] {
        PipeWriter writer(target);
        switch (Access(access)) {
        case Access::ReadWhole:
            FileIo::readAll(target);
            break;
        case Access::ReadStart:
            FileIo::readStart(target, 1166);
            break;
        case Access::Write:
            FileIo::writeAtomically(target, "{\\rtf1 x}");
            break;
        }
    });
    QCOMPARE(code, int(IoError::NotARegularFile));
    QCOMPARE(text, QStringLiteral("Это не файл, а устройство или канал"));
    const QFileInfo after(target);
    QVERIFY(after.exists());
    QVERIFY(!after.isFile());
#endif
}

void TestFileIo::documentsAboveTheLimitAreRefusedUnread() {
    QFile file(path(QStringLiteral("large.vop")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sparse: the size costs no disk.
    QVERIFY(file.resize(FileIo::kMaxDocumentBytes + 1));
    file.close();
    const auto [code, text] = ioErrorOf([&] { FileIo::readAll(file.fileName()); });
    QCOMPARE(code, int(IoError::FileTooLarge));
    QCOMPARE(text, QStringLiteral("Файл слишком велик: больше 200 МБ"));
    // A record needs no more than its start.
    QCOMPARE(FileIo::readStart(file.fileName(), 4), QByteArray(4, '\0'));

    QVERIFY(file.resize(FileIo::kMaxDocumentBytes));
    QCOMPARE(FileIo::readAll(file.fileName()).size(), FileIo::kMaxDocumentBytes);
}

void TestFileIo::pathsInMessagesShowNoControlCharacters_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* tag, const QString& path, const QString& shown) {
        QTest::newRow(tag) << path << shown;
    };
    row("ordinary", QStringLiteral("/home/учитель/Билеты 1.vop"),
        QStringLiteral("/home/учитель/Билеты 1.vop"));
    row("Windows separators", QStringLiteral("C:\\Тесты\\a.vop"),
        QStringLiteral("C:\\Тесты\\a.vop"));
    row("terminal commands", QStringLiteral("/tmp/\x1b[2J\x1b]0;x\x07.vop"),
        QStringLiteral("/tmp/\\x1B[2J\\x1B]0;x\\x07.vop"));
    row("line ends", QStringLiteral("a\nb\r.vop"), QStringLiteral("a\\x0Ab\\x0D.vop"));
    row("C1 control", QStringLiteral("a\u009bb"), QStringLiteral("a\\x9Bb"));
    row("direction override", QStringLiteral("abc\u202egpj.vop"),
        QStringLiteral("abc\\u202Egpj.vop"));
    row("line separator", QStringLiteral("a\u2028b"), QStringLiteral("a\\u2028b"));
    row("half a surrogate pair", QString(QChar(0xD800)) + u'x', QStringLiteral("\\uD800x"));
    row("beyond the basic plane", QStringLiteral("a\U0001F600\U000E0001b"),
        QStringLiteral("a\U0001F600\\U000E0001b"));
}

void TestFileIo::pathsInMessagesShowNoControlCharacters() {
    QFETCH(QString, path);
    QTEST(shownPath(path), "shown");
}

QTEST_APPLESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
