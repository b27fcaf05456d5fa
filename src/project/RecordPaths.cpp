#include "project/RecordPaths.h"

#include "platform/UserError.h"
#include "text/plain/Cp1251.h"

#include <QDir>

namespace Quorvandel {

namespace RecordPaths {

QString encodingProblem(const QString& fullPath) {
    const QString absolute = QDir::toNativeSeparators(fullPath);
    const Cp1251::Encoded encoded = Cp1251::encode(absolute);
    if (encoded.ok())
        return {};
    return QStringLiteral("Путь «%1» нельзя сохранить: в нём есть символ «%2», "
                          "которого нет в кодировке Windows-1251")
        .arg(shownPath(absolute),
             shownPath(
                 absolute.mid(encoded.firstUnmappable,
                              absolute.at(encoded.firstUnmappable).isHighSurrogate() ? 2 : 1)));
}

QByteArray storedForm(const QString& fullPath, const QString& baseDir) {
    const QString absolute = QDir::toNativeSeparators(fullPath);
    const Cp1251::Encoded encoded = Cp1251::encode(absolute);
    if (!encoded.ok())
        throw UserError(encodingProblem(fullPath));
    if (encoded.bytes.size() <= kCapacity)
        return encoded.bytes;
    if (!baseDir.isEmpty()) {
        const QString relative = QDir::toNativeSeparators(QDir(baseDir).relativeFilePath(fullPath));
        const QByteArray relativeBytes = Cp1251::encode(relative).bytes;
        if (relativeBytes.size() <= kCapacity)
            return relativeBytes;
    }
    throw UserError(QStringLiteral("Путь «%1» длиннее %2 символов и не может быть сохранён. "
                                   "Перенесите файл в папку проекта или ближе к ней")
                        .arg(shownPath(absolute))
                        .arg(kCapacity));
}

QString problemWith(const QString& fullPath, const QString& baseDir) {
    try {
        storedForm(fullPath, baseDir);
        return {};
    } catch (const UserError& e) {
        return e.text();
    }
}

QString resolve(const QString& storedText, const QString& baseDir) {
    if (storedText.isEmpty() || baseDir.isEmpty() || !QDir::isRelativePath(storedText))
        return storedText;
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir(baseDir).filePath(QDir::fromNativeSeparators(storedText))));
}

} // namespace RecordPaths

} // namespace Quorvandel
