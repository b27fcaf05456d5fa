#include "platform/SingleInstance.h"

#include "platform/HandOffRequest.h"
#include "platform/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace Quorvandel {

namespace {

const QByteArray kAnswer = QByteArrayLiteral("OK\n");
const qsizetype kRequestLimit = HandOffRequest::maxRequestBytes();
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

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_key(key) {
    m_listenCheck.setInterval(kListenCheckMs);
    m_listenCheck.callOnTimeout(this, &SingleInstance::keepListening);
    m_giveHandedOver.setSingleShot(true);
    m_giveHandedOver.setInterval(0);
    m_giveHandedOver.callOnTimeout(this, &SingleInstance::giveHandedOver);
}

SingleInstance::~SingleInstance() {
    // The connections still open belong to the server and count themselves off as they go.
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

QString SingleInstance::channelName(const QString& key) {
    return key + QLatin1Char('-') + userTag();
}

QString SingleInstance::lockFilePath(const QString& key) {
    const QString folder = PrivateFolder::forRunning();
    return folder.isEmpty()
               ? QString()
               : folder + QLatin1Char('/') + channelName(key) + QStringLiteral(".lock");
}

QString SingleInstance::serverAddress(const QString& key) {
#ifdef Q_OS_WIN
    return channelName(key);
#else
    const QString folder = PrivateFolder::forRunning();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + channelName(key);
#endif
}

bool SingleInstance::peerIsThisUser(qintptr socketDescriptor) {
#if defined(Q_OS_LINUX)
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
#elif defined(Q_OS_MACOS) || defined(Q_OS_FREEBSD) || defined(Q_OS_NETBSD) || defined(Q_OS_OPENBSD)
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(socketDescriptor), &uid, &gid) == 0 && uid == ::geteuid();
#elif defined(Q_OS_WIN)
    // The pipe's access list (QLocalServer::UserAccessOption) admits no one else.
    Q_UNUSED(socketDescriptor);
    return true;
#else
    Q_UNUSED(socketDescriptor);
    return false;
#endif
}

bool SingleInstance::claim() {
    const QString lockPath = lockFilePath(m_key);
    if (lockPath.isEmpty()) {
        qWarning("Quorvandel: no private folder for the single-instance lock; running alone");
        return true;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A lock is stale only when its owner no longer runs, however old it is.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return m_lock->error() != QLockFile::LockFailedError; // cannot lock at all: run alone
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!listen())
        qWarning("Quorvandel: no hand-off channel yet: %s", qPrintable(m_server->errorString()));
    m_listenCheck.start();
    return true;
}

bool SingleInstance::listen() {
    const QString address = serverAddress(m_key);
    // Whatever is left at the address belongs to an instance that is gone: we hold the lock.
    QLocalServer::removeServer(address);
    return m_server->listen(address);
}

void SingleInstance::keepListening() {
    // A failure is tried again at the next check: the descriptors run short only for a while.
    if (!m_server->isListening())
        listen();
    acceptConnections();
}

void SingleInstance::acceptConnections() {
    // Connections beyond the limit wait in the server's queue (and, beyond that, in the system's)
    // until one that is served ends.
    while (m_server && m_connections < kMaxConnections && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        if (!peerIsThisUser(socket->socketDescriptor())) {
            drop(socket);
            continue;
        }
        ++m_connections;
        // A byte more than the longest request shows that it is none.
        socket->setReadBufferSize(kRequestLimit + 1);
        // The count follows the sockets themselves: whatever ends a connection deletes its socket,
        // and nothing disconnects this from a socket it serves.
        connect(socket, &QObject::destroyed, this, [this] {
            --m_connections;
            QMetaObject::invokeMethod(this, &SingleInstance::acceptConnections,
                                      Qt::QueuedConnection);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readHandOver(socket); });
        QTimer::singleShot(kConnectionLifeMs, socket, [socket] { drop(socket); });
        if (socket->bytesAvailable() > 0)
            readHandOver(socket);
    }
}

void SingleInstance::drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::readHandOver(QLocalSocket* socket) {
    // A request is answered once; whatever follows it is not read.
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    using State = HandOffRequest::Parsed::State;
    const HandOffRequest::Parsed request = HandOffRequest::parse(socket->peek(kRequestLimit + 1));
    if (request.state == State::Incomplete)
        return;
    if (request.state == State::Refused) {
        drop(socket);
        return;
    }
    socket->readAll();
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    // The names are given on only once every request at hand has been answered: opening a file
    // takes a while, and the other second instances wait meanwhile.
    m_handedOver << request.fileName;
    m_giveHandedOver.start();
}

void SingleInstance::giveHandedOver() {
    while (!m_handedOver.isEmpty())
        Q_EMIT fileHandedOver(m_handedOver.takeFirst());
}

SingleInstance::HandOver SingleInstance::handOver(const QString& fileName, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] {
        return std::max<qint64>(0, timeoutMs - clock.elapsed());
    };
    const QString address = serverAddress(m_key);
    if (address.isEmpty())
        return HandOver::NobodyThere;
    const QByteArray request = HandOffRequest::encode(fileName);
    if (request.size() > kRequestLimit)
        return HandOver::NoAnswer;
    QLocalSocket socket;
    socket.connectToServer(address);
    if (!socket.waitForConnected(int(left()))) {
        // A server whose queue stays full is there but busy; any other failure means nobody
        // listens at the address.
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOver::NoAnswer
                                                                  : HandOver::NobodyThere;
    }
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return HandOver::NobodyThere;
    }
    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (left() == 0 || !socket.waitForBytesWritten(int(left())))
            return HandOver::NoAnswer;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kAnswer.size()) {
        if (left() == 0 || !socket.waitForReadyRead(int(left())))
            break;
        answer += socket.readAll();
    }
    socket.abort();
    return answer == kAnswer ? HandOver::Taken : HandOver::NoAnswer;
}

} // namespace Quorvandel
