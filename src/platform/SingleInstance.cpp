#include "platform/SingleInstance.h"

#include "platform/HandOffRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Whether the folder exists and no one but the user can reach what it holds. On Unix it must be
// a real folder, not a link to one, owned by the user; one that is the user's own but open to
// others is closed first. The check is made on the opened folder, so that nothing can be swapped
// in between.
bool isPrivateFolder(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool own = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) &&
                     status.st_uid == ::geteuid() &&
                     ((status.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return own;
#else
    // The user's profile folders are the user's alone.
    return QFileInfo(path).isDir();
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_key(key) {
    m_listenCheck.setInterval(kListenCheckMs);
    m_listenCheck.callOnTimeout(this, &SingleInstance::keepListening);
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

QString SingleInstance::privateFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    // No runtime folder of the user's own (the one the system gives is missing or not the
    // user's): a folder in the user's cache folder serves instead, never a shared one.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString own = cache + QStringLiteral("/quorvandel");
    QDir().mkpath(cache);
    QDir().mkdir(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return isPrivateFolder(own) ? own : QString();
}

QString SingleInstance::lockFilePath(const QString& key) {
    const QString folder = privateFolder();
    return folder.isEmpty()
               ? QString()
               : folder + QLatin1Char('/') + channelName(key) + QStringLiteral(".lock");
}

QString SingleInstance::serverAddress(const QString& key) {
#ifdef Q_OS_WIN
    return channelName(key);
#else
    const QString folder = privateFolder();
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
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_connections >= kMaxConnections || !peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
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
