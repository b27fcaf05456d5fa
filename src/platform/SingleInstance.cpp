#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace {

const QByteArray kRequest = QByteArrayLiteral("QUORVANDEL-OPEN ");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");
// A second instance that connects and then says nothing is dropped after this long.
constexpr int kConnectionLifeMs = 3000;

QString userTag() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QByteArray identity = (user + QLatin1Char('|') + QDir::homePath()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16));
}

// The folder for the lock and, on Unix, the channel: the user's own runtime folder when there is
// one, so that other users cannot even see them.
QString privateFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        dir = QDir::tempPath();
    return dir;
}

QString serverAddress(const QString& key) {
#ifdef Q_OS_WIN
    return SingleInstance::channelName(key);
#else
    return privateFolder() + QLatin1Char('/') + SingleInstance::channelName(key);
#endif
}

// A file name as handed over: printable text only, no line breaks or control characters.
bool isPlausibleName(const QString& name) {
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_key(key)
    , m_lock(lockFilePath(key)) {
    // A lock is stale only when its owner no longer runs, however old it is.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
}

QString SingleInstance::channelName(const QString& key) {
    return key + QLatin1Char('-') + userTag();
}

QString SingleInstance::lockFilePath(const QString& key) {
    return privateFolder() + QLatin1Char('/') + channelName(key) + QStringLiteral(".lock");
}

bool SingleInstance::claim() {
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError; // cannot lock at all: run alone
    const QString address = serverAddress(m_key);
    // Whatever is left at the address belongs to an instance that is gone: we hold the lock.
    QLocalServer::removeServer(address);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(address)) {
        qWarning("Quorvandel: no hand-off channel: %s", qPrintable(m_server->errorString()));
        m_server.reset();
        return true;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readHandOver(socket); });
        QTimer::singleShot(kConnectionLifeMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readHandOver(socket);
    }
}

void SingleInstance::readHandOver(QLocalSocket* socket) {
    const qsizetype limit = kRequest.size() + kMaxNameBytes + 1;
    const QByteArray pending = socket->peek(limit);
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
        if (pending.size() >= limit ||
            (!pending.isEmpty() && !kRequest.startsWith(pending.left(kRequest.size()))))
            socket->abort();
        return;
    }
    const QByteArray line = socket->read(end + 1).chopped(1);
    socket->disconnect(this);
    if (!line.startsWith(kRequest)) {
        socket->abort();
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(line.mid(kRequest.size()));
    if (utf8.hasError() || !isPlausibleName(name)) {
        socket->abort();
        return;
    }
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT fileHandedOver(name);
}

bool SingleInstance::handOver(const QString& fileName, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] {
        return std::max<qint64>(0, timeoutMs - clock.elapsed());
    };
    const QByteArray name = fileName.toUtf8();
    if (name.size() > kMaxNameBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverAddress(m_key));
    if (!socket.waitForConnected(int(left())))
        return false;
    socket.write(kRequest + name + '\n');
    while (socket.bytesToWrite() > 0) {
        if (left() == 0 || !socket.waitForBytesWritten(int(left())))
            return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kAnswer.size()) {
        if (left() == 0 || !socket.waitForReadyRead(int(left())))
            break;
        answer += socket.readAll();
    }
    socket.abort();
    return answer == kAnswer;
}
