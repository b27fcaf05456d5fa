#include "platform/CompanionSettings.h"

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

QString damagedText(const QString& owner, const QString& path) {
    return QStringLiteral("Файл дополнительных настроек %1 «%2» повреждён: используются "
                          "настройки по умолчанию.")
        .arg(owner, shownPath(path));
}

} // namespace

QString CompanionSettings::companionPath(const QString& path) {
    return path + QStringLiteral(".json");
}

QJsonValue CompanionSettings::value(const QString& name, const QJsonValue& fallback) const {
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? fallback : *it;
}

void CompanionSettings::setValue(const QString& name, const QJsonValue& value,
                                 const QJsonValue& byDefault) {
    if (value == byDefault)
        m_values.remove(name);
    else
        m_values.insert(name, value);
}

void CompanionSettings::read(const QString& file) {
    m_values = {};
    const QString path = companionPath(file);
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!info.isFile() || info.size() > kMaxCompanionBytes)
        throw UserError(damagedText(m_owner, path));
    QByteArray bytes;
    try {
        bytes = FileIo::readAll(path);
    } catch (const IoError&) {
        throw UserError(damagedText(m_owner, path));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw UserError(damagedText(m_owner, path));
    m_values = document.object();
}

void CompanionSettings::write(const QString& file) const {
    const QString path = companionPath(file);
    if (isDefault()) {
        // A companion that no longer says anything would bring back what the teacher reset.
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            throw IoError(IoError::AccessDenied);
        return;
    }
    FileIo::writeAtomically(path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
}

} // namespace Quorvandel
