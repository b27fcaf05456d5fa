#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Quorvandel {

// The options of a project that its fixed-size record has no room for. They live in a companion
// file beside the project ("Имя.kvb.json"), written only while one of them differs from its
// default: a project that uses none is its .kvb alone, and whatever reads only the .kvb (an older
// copy of the program) reads it as before. Values a newer program wrote under names this one does
// not know are kept as they were.
class ProjectExtras {
public:
    // The companion of the project file at this path.
    static QString companionPath(const QString& projectPath);

    // What is stored under `name`, or `fallback` when nothing is.
    QJsonValue value(const QString& name, const QJsonValue& fallback) const;
    // Stores the value; a value equal to its default is not stored at all, so the companion
    // holds only what differs.
    void setValue(const QString& name, const QJsonValue& value, const QJsonValue& byDefault);
    // Every option at its default.
    bool isDefault() const { return m_values.isEmpty(); }
    void reset() { m_values = {}; }

    // The options beside the project at this path; defaults when it has no companion. A companion
    // that cannot be read or is damaged raises UserError naming it, and the options are then
    // left at their defaults.
    void read(const QString& projectPath);
    // Writes the companion of the project at this path through a temporary file, or removes a
    // companion left there when every option is at its default.
    void write(const QString& projectPath) const;

    // "Уравнять билеты по сложности": runs exchange questions between tickets until their total
    // weights are as even as can be found.
    bool balancesTickets() const;
    void setBalancesTickets(bool on);

    friend bool operator==(const ProjectExtras& a, const ProjectExtras& b) {
        return a.m_values == b.m_values;
    }

private:
    QJsonObject m_values;
};

} // namespace Quorvandel
