#pragma once

#include "platform/CompanionSettings.h"

namespace Quorvandel {

// The options of a project that its fixed-size record has no room for, in "Имя.kvb.json".
class ProjectExtras : public CompanionSettings {
public:
    ProjectExtras()
        : CompanionSettings(QStringLiteral("проекта")) {}

    // "Уравнять билеты по сложности": runs exchange questions between tickets until their total
    // weights are as even as can be found.
    bool balancesTickets() const { return value(kBalance, false).toBool(); }
    void setBalancesTickets(bool on) { setValue(kBalance, on, false); }

private:
    static inline const QString kBalance = QStringLiteral("balanceTickets");
};

} // namespace Quorvandel
