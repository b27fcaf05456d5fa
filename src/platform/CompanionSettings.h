#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <utility>

namespace Quorvandel {

// Settings that a fixed-size file has no room for. They live in a companion file beside it
// ("Имя.kvb.json", "Options.dat.json"), written only while one of them differs from its default:
// a file whose settings all stand at their defaults has no companion, and whatever reads only the
// file itself (an older copy of the program) reads it as before. Values a newer program wrote
// under names this one does not know are kept as they were.
class CompanionSettings {
public:
    // `owner` completes the message about a damaged companion: "Файл дополнительных настроек
    // <owner> «…» повреждён…" ("проекта", "программы").
    explicit CompanionSettings(QString owner)
        : m_owner(std::move(owner)) {}

    // The companion of the file at this path.
    static QString companionPath(const QString& path);

    // What is stored under `name`, or `fallback` when nothing is.
    QJsonValue value(const QString& name, const QJsonValue& fallback) const;
    // Stores the value; a value equal to its default is not stored at all, so the companion
    // holds only what differs.
    void setValue(const QString& name, const QJsonValue& value, const QJsonValue& byDefault);
    // Every option at its default.
    bool isDefault() const { return m_values.isEmpty(); }
    void reset() { m_values = {}; }

    // The settings beside the file at this path; defaults when it has no companion. A companion
    // that cannot be read or is damaged raises UserError naming it, and the settings are then
    // left at their defaults.
    void read(const QString& path);
    // Writes the companion of the file at this path through a temporary file, or removes a
    // companion left there when every setting is at its default.
    void write(const QString& path) const;

    friend bool operator==(const CompanionSettings& a, const CompanionSettings& b) {
        return a.m_values == b.m_values;
    }

private:
    QString m_owner;
    QJsonObject m_values;
};

} // namespace Quorvandel
