#include "platform/SingleInstance.h"

#include "platform/HandOffRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace Quorvandel {

namespace {

const QByteArray kAnswer = QByteArrayLiteral("OK\n");
// The longest request there can be: prefix, the longest name, the line feed.
const qsizetype kRequestLimit =
    HandOffRequest::encode(QString()).size() + HandOffRequest::kMaxNameBytes;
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

QString SingleInstance::serverAddress(const QString& key) {
#ifdef Q_OS_WIN
    return channelName(key);
#else
    return privateFolder() + QLatin1Char('/') + channelName(key);
#endif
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
    using State = HandOffRequest::Parsed::State;
    const HandOffRequest::Parsed request = HandOffRequest::parse(socket->peek(kRequestLimit));
    if (request.state == State::Incomplete)
        return;
    socket->disconnect(this);
    if (request.state == State::Refused) {
        socket->abort();
        return;
    }
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    Q_EMIT fileHandedOver(request.fileName);
}

bool SingleInstance::handOver(const QString& fileName, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] {
        return std::max<qint64>(0, timeoutMs - clock.elapsed());
    };
    const QByteArray request = HandOffRequest::encode(fileName);
    if (request.size() > kRequestLimit)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverAddress(m_key));
    if (!socket.waitForConnected(int(left())))
        return false;
    socket.write(request);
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

} // namespace Quorvandel
