#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorvandel {

// The whole content of a project file or of the settings file is one record of a fixed size.
namespace RecordFile {

// The file's first recordSize bytes, or nothing when the file does not exist (which is not an
// error). A file shorter than the record yields all it has: the caller copies those bytes over
// its record and then reports the read past the end (see throwIfShort).
std::optional<QByteArray> read(const QString& path, int recordSize);

// Raises "read past end of file" when a read came back short.
void throwIfShort(const QByteArray& bytes, int recordSize);

// Replaces the file with the record through a temporary file, so a failed write leaves the old
// file whole. The file is always exactly the record's size.
void write(const QString& path, const QByteArray& record);

} // namespace RecordFile

} // namespace Quorvandel
