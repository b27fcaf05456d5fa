#pragma once

#include "platform/CompanionSettings.h"

namespace Quorvandel {

// The options of a project that its fixed-size record has no room for, in "Имя.kvb.json".
class ProjectExtras : public CompanionSettings {
public:
    ProjectExtras()
        : CompanionSettings(QStringLiteral("проекта")) {}
};

} // namespace Quorvandel
