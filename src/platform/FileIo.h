#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Quorvandel {

// Whole-file reads and safe whole-file writes. Every failure is raised as an IoError whose code
// follows the system's reason (missing file, bad name, access, disk full ...).
namespace FileIo {

// Up to maxSize bytes from the start of the file, opened for reading only.
QByteArray readStart(const QString& path, qsizetype maxSize);

QByteArray readAll(const QString& path);

// Replaces the file's content through a temporary file and a rename, so that a failed or
// interrupted write leaves the old file whole. A file marked read-only is refused with the access
// error, as a direct rewrite of it would be.
void writeAtomically(const QString& path, QByteArrayView bytes);

} // namespace FileIo

} // namespace Quorvandel
