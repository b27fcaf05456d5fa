#include "platform/FileIo.h"

#include "platform/IoError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace Quorvandel {

namespace FileIo {
namespace {

// errno is read right after the failed call; when the system left none, the device's own error
// category and the file's state give the code.
[[noreturn]] void raise(const QFileDevice& file, const QString& path, int savedErrno) {
    if (savedErrno != 0)
        throw IoError(IoError::codeForErrno(savedErrno));
    const QFileInfo info(path);
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        throw IoError(IoError::AccessDenied);
    case QFileDevice::OpenError:
        if (path.isEmpty() || info.isDir())
            throw IoError(IoError::InvalidFileName);
        if (!info.exists())
            throw IoError(IoError::FileNotFound);
        throw IoError(IoError::AccessDenied);
    case QFileDevice::ResourceError:
        throw IoError(IoError::DiskFull);
    default:
        throw IoError(EIO);
    }
}

QByteArray read(const QString& path, qsizetype maxSize) {
    QFile file(path);
    errno = 0;
    if (path.isEmpty() || QFileInfo(path).isDir())
        throw IoError(IoError::InvalidFileName);
    if (!file.open(QIODevice::ReadOnly))
        raise(file, path, errno);
    errno = 0;
    QByteArray bytes = maxSize < 0 ? file.readAll() : file.read(maxSize);
    if (file.error() != QFileDevice::NoError)
        raise(file, path, errno);
    return bytes;
}

} // namespace

QByteArray readStart(const QString& path, qsizetype maxSize) {
    return read(path, maxSize);
}

QByteArray readAll(const QString& path) {
    return read(path, -1);
}

void writeAtomically(const QString& path, QByteArrayView bytes) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        throw IoError(IoError::InvalidFileName);
    if (info.exists() && !info.isWritable())
        throw IoError(IoError::AccessDenied);
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so that a failed write is seen here: a buffered QSaveFile flushes in commit()
    // and may go on to replace the old file with a truncated one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A missing folder is a bad path, not a missing file.
        raise(file, path, errno == ENOENT ? ENOTDIR : errno);
    }
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError) {
        const int savedErrno = errno;
        file.cancelWriting();
        raise(file, path, savedErrno);
    }
    errno = 0;
    if (!file.commit())
        raise(file, path, errno);
}

} // namespace FileIo

} // namespace Quorvandel
