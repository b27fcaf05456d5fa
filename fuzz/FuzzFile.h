#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// The readers under test take file names: each input is written to a file of this process.
inline QString writeFuzzInput(const uint8_t* data, size_t size, const QString& name) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("quorvandel-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}
