#pragma once

#include <QString>

namespace Quorvandel {

namespace AppInfo {

// The application title: the task bar, the window caption and the title of every error box.
inline QString title() {
    return QStringLiteral("Quorvandel " QUORVANDEL_VERSION);
}

} // namespace AppInfo

} // namespace Quorvandel
