#pragma once

#include <QString>

namespace Quorvandel {

// The "XP style" of the main and context menus: Tahoma, the face colour for the background and
// the icon band, the highlight colour with a border of its own for the selection, disabled items
// in the inactive-caption colour. No gradients.
QString xpMenuStyleSheet();

} // namespace Quorvandel
