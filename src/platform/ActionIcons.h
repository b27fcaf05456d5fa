#pragma once

#include <QIcon>
#include <QString>

namespace Quorvandel {

// The pictures of the actions come from the desktop's icon theme (Adwaita's full-colour set, a
// Debian package) by their standard names; the two the theme lacks are drawn here in its style.
namespace ActionIcons {

// Makes the theme available when the platform names none.
void useInstalledTheme();

QIcon themed(const QString& name);
QIcon superscript();
QIcon subscript();

} // namespace ActionIcons

} // namespace Quorvandel
