#include "project/RecordFile.h"

#include "platform/FileIo.h"
#include "platform/IoError.h"

#include <QFileInfo>

namespace Quorvandel {

namespace RecordFile {

std::optional<QByteArray> read(const QString& path, int recordSize) {
    if (!path.isEmpty() && !QFileInfo::exists(path))
        return std::nullopt;
    return FileIo::readStart(path, recordSize);
}

void throwIfShort(const QByteArray& bytes, int recordSize) {
    if (bytes.size() < recordSize)
        throw IoError(IoError::ReadPastEnd);
}

void write(const QString& path, const QByteArray& record) {
    FileIo::writeAtomically(path, record);
}

} // namespace RecordFile

} // namespace Quorvandel
