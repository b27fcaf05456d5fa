#pragma once

#include <QByteArray>
#include <QString>

namespace Quorvandel {

// Small helpers for tests that write and inspect files.
namespace FileFixtures {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
// Marks a file read-only (or writable again) for the owner, group and others.
void setReadOnly(const QString& path, bool readOnly);
// Whether the process can still write to a read-only file (root can), which makes a test of
// the refusal meaningless.
bool canWriteReadOnlyFiles();

} // namespace FileFixtures

} // namespace Quorvandel
