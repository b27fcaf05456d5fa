#pragma once

#include <QString>

namespace Quorvandel {

// File names as the commands see them: the extension runs from the last dot after the last path
// separator (either slash) and includes the dot.
namespace FileNames {

QString extensionOf(const QString& path);
bool hasExtension(const QString& path);
bool hasExtension(const QString& path, QLatin1StringView extension); // case-insensitive
// The path with its extension replaced by `extension`, or with it appended when it has none.
QString withExtension(const QString& path, const QString& extension);

// The file name part of a path, after the last slash, backslash or drive colon.
QString fileNamePart(const QString& path);

} // namespace FileNames

} // namespace Quorvandel
