#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Quorvandel {

namespace AppPaths {
namespace {

QString withSeparator(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// Copies what is missing of one folder tree; files the user already has are left alone.
void seedFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    QDir().mkpath(to);
}

} // namespace

QString executableDir() {
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString dataDir() {
    return dataDirFor(executableDir());
}

QString dataDirFor(const QString& exeDir) {
    const QString beside = withSeparator(exeDir);
    if (QFileInfo(beside + QStringLiteral("InputFile")).isDir())
        return beside;
    const QString installed =
        withSeparator(QDir::cleanPath(beside + QStringLiteral("../share/quorvandel")));
    return QFileInfo(installed + QStringLiteral("InputFile")).isDir() ? installed : beside;
}

QString appDir() {
    return appDirFor(dataDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString appDirFor(const QString& programData, const QString& userDataDir) {
    const QString own = withSeparator(programData);
    if (QFileInfo(own).isWritable() || userDataDir.isEmpty())
        return own;
    const QString data = withSeparator(userDataDir);
    for (const QString& folder : {QStringLiteral("InputFile/"), QStringLiteral("ShablonFile/")})
        seedFolder(own + folder, data + folder);
    return data;
}

} // namespace AppPaths

} // namespace Quorvandel
