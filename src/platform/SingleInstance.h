#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace Quorvandel {

// Only one instance of the program runs per user. The first instance holds a lock file and
// listens on a local channel that only the same user can reach; a second instance hands its file
// name over that channel and ends. A lock left by a crashed instance is taken over, and so is the
// channel it left behind.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // How long a second instance waits, in all, for a first one that does not answer.
    static constexpr int kHandOverTimeoutMs = 1000;

    // key names the lock and the channel; the user's identity is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance; it then listens for hand-offs.
    bool claim();
    // Hands a file name (empty: only bring the first window to the front) to the first instance.
    // True when the first instance took it; never waits longer than timeoutMs.
    bool handOver(const QString& fileName, int timeoutMs = kHandOverTimeoutMs);

    // The channel's and the lock's name for a key and the present user.
    static QString channelName(const QString& key);
    static QString lockFilePath(const QString& key);
    // Where the first instance listens (a socket file on Unix, a pipe name on Windows).
    static QString serverAddress(const QString& key);

Q_SIGNALS:
    // A second instance handed over a file name; empty when it had none.
    void fileHandedOver(const QString& fileName);

private:
    void acceptConnections();
    void readHandOver(class QLocalSocket* socket);

    QString m_key;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace Quorvandel
