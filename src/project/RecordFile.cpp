#include "project/RecordFile.h"

#include "platform/FileIo.h"
#include "platform/IoError.h"

#include <QFileInfo>
#include <QIODevice>

namespace Quorvandel {

namespace RecordFile {

std::optional<QByteArray> read(const QString& path, int recordSize) {
    if (!path.isEmpty() && !QFileInfo::exists(path))
        return std::nullopt;
    return FileIo::readStart(path, recordSize);
}

QByteArray read(QIODevice& device, int recordSize) {
    // Asked first, so that a closed device is reported here rather than warned about by Qt.
    if (!device.isReadable())
        throw IoError(IoError::ReadPastEnd);
    QByteArray bytes(recordSize, Qt::Uninitialized);
    const qint64 count = device.read(bytes.data(), recordSize);
    if (count < 0)
        throw IoError(IoError::ReadPastEnd);
    bytes.truncate(count);
    return bytes;
}

void throwIfShort(QByteArrayView bytes, int recordSize) {
    if (bytes.size() < recordSize)
        throw IoError(IoError::ReadPastEnd);
}

void write(const QString& path, const QByteArray& record) {
    FileIo::writeAtomically(path, record);
}

} // namespace RecordFile

} // namespace Quorvandel
