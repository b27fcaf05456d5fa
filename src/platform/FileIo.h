#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Quorvandel {

// Whole-file reads and safe whole-file writes, of regular files only: a device or a pipe named
// where a file belongs is refused with IoError::NotARegularFile, as reading one may never end and
// writing one would replace it with a file. Every failure is raised as an IoError whose code
// follows the system's reason (missing file, bad name, access, disk full ...).
namespace FileIo {

// The largest document the program reads. Question files, templates and records are a few
// kilobytes to a few megabytes; a larger file is refused with IoError::FileTooLarge before any of
// it is read.
constexpr qint64 kMaxDocumentBytes = qint64(200) * 1024 * 1024;

// Up to maxSize bytes from the start of the file, opened for reading only.
QByteArray readStart(const QString& path, qsizetype maxSize);

// The whole file, of at most kMaxDocumentBytes.
QByteArray readAll(const QString& path);

// Replaces the file's content through a temporary file and a rename, so that a failed or
// interrupted write leaves the old file whole. A file marked read-only is refused with the access
// error, as a direct rewrite of it would be.
void writeAtomically(const QString& path, QByteArrayView bytes);

} // namespace FileIo

} // namespace Quorvandel
