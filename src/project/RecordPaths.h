#pragma once

#include <QByteArray>
#include <QString>

namespace Quorvandel {

// Paths inside records are string[64] in Windows-1251. The program keeps full paths in memory
// and stores a path in a field only when it fits; otherwise, when a base folder is given (the
// project file's folder), the path relative to it; otherwise nothing, with a clear message.
namespace RecordPaths {

constexpr int kCapacity = 64;

// The bytes a field holds for fullPath. Raises a UserError naming the path when neither the path
// nor its relative form fits or when the path has a character Windows-1251 lacks.
QByteArray storedForm(const QString& fullPath, const QString& baseDir);

// Why the path can never be stored: it has a character Windows-1251 lacks (the message says
// which); empty when every character can be stored.
QString encodingProblem(const QString& fullPath);

// The same test without raising: the message, or an empty string when the path can be stored.
QString problemWith(const QString& fullPath, const QString& baseDir);

// The full path a field's text stands for: an absolute path as it is, a relative one against
// baseDir (left as it is when there is no base folder).
QString resolve(const QString& storedText, const QString& baseDir);

} // namespace RecordPaths

} // namespace Quorvandel
