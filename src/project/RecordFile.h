#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace Quorvandel {

// The whole content of a project file or of the settings file is one record of a fixed size.
// Wherever the bytes come from, a record takes them the same way: it copies them over its start
// and then reports a short input with throwIfShort.
namespace RecordFile {

// The file's first recordSize bytes, or nothing when the file does not exist (which is not an
// error). A file shorter than the record yields all it has.
std::optional<QByteArray> read(const QString& path, int recordSize);

// Up to recordSize bytes from the device's current position; the device is left just after
// them. A device that cannot be read (not open for reading, or its read fails) raises the "read
// past end" IoError before the caller has taken anything.
QByteArray read(QIODevice& device, int recordSize);

// Raises "read past end of file" when a read came back short.
void throwIfShort(QByteArrayView bytes, int recordSize);

// Replaces the file with the record through a temporary file, so a failed write leaves the old
// file whole. The file is always exactly the record's size.
void write(const QString& path, const QByteArray& record);

} // namespace RecordFile

} // namespace Quorvandel
