/*
 * Keeps extra project options in a small JSON file beside the project file. The values live in
 * m_values, which holds only those that differ from their defaults; a lookup that finds nothing
 * gives the caller's fallback. Reading replaces the whole set, and writing removes the file when
 * there is nothing to keep.
 */
#include "project/ProjectExtras.h"

#include "platform/FileIo.h"
#include "platform/IoError.h"
#include "platform/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace Quorvandel {

namespace {

// The companion is small; a larger file is not ours.
constexpr qint64 kMaxCompanionBytes = 1024 * 1024;

QString damagedText(const QString& path) {
    return QStringLiteral("Файл дополнительных настроек проекта «%1» повреждён: используются "
                          "настройки по умолчанию.")
        .arg(shownPath(path));
}

} // namespace

// The suffix is appended, not exchanged: "Exam.kvb" gives "Exam.kvb.json".
QString ProjectExtras::companionPath(const QString& projectPath) {
    return projectPath + QStringLiteral(".json");
}

bool ProjectExtras::balancesTickets() const {
    return value(QStringLiteral("balanceTickets"), false).toBool();
}

void ProjectExtras::setBalancesTickets(bool on) {
    setValue(QStringLiteral("balanceTickets"), on, false);
}

QJsonValue ProjectExtras::value(const QString& name, const QJsonValue& fallback) const {
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? fallback : *it;
}

void ProjectExtras::setValue(const QString& name, const QJsonValue& value,
                             const QJsonValue& byDefault) {
    // A default is stored by its absence. Turning ticket balancing off equals the default false,
    // so the key is removed rather than written as false.
    if (value == byDefault)
        m_values.remove(name);
    else
        m_values.insert(name, value);
}

void ProjectExtras::read(const QString& projectPath) {
    // Emptied before anything can fail, so after any UserError below the defaults are in force, as
    // the message says, and no values of the previous project remain.
    m_values = {};
    const QString path = companionPath(projectPath);
    const QFileInfo info(path);
    // A project without a companion is normal and simply has the defaults.
    if (!info.exists())
        return;
    // Checked before reading, so an oversized file is never taken into memory. Exactly 1048576
    // bytes still pass.
    if (!info.isFile() || info.size() > kMaxCompanionBytes)
        throw UserError(damagedText(path));
    QByteArray bytes;
    try {
        bytes = FileIo::readAll(path);
    } catch (const IoError&) {
        throw UserError(damagedText(path));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON is not enough: an array at the top level is refused too, since options are looked
    // up by name.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw UserError(damagedText(path));
    m_values = document.object();
}

void ProjectExtras::write(const QString& projectPath) const {
    const QString path = companionPath(projectPath);
    if (isDefault()) {
        // A companion that no longer says anything would bring back what the teacher reset.
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            throw IoError(IoError::AccessDenied);
        return;
    }
    FileIo::writeAtomically(path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
}

} // namespace Quorvandel
