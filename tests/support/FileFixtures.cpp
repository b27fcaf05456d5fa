#include "support/FileFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace Quorvandel {

namespace FileFixtures {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void setReadOnly(const QString& path, bool readOnly) {
    const QFile::Permissions read =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, readOnly ? read : read | write);
}

bool canWriteReadOnlyFiles() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("probe"));
    writeBytes(path, "x");
    setReadOnly(path, true);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace FileFixtures

} // namespace Quorvandel
