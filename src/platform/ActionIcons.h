#pragma once

#include <QIcon>
#include <QString>

namespace Quorvandel {

// The pictures of the actions come from the desktop's icon theme (Adwaita's full-colour set, a
// Debian package) by their standard names; the few the theme lacks are drawn here in its style.
namespace ActionIcons {

// Makes the theme available when the platform names none.
void useInstalledTheme();

QIcon themed(const QString& name);
QIcon superscript();
QIcon subscript();
// The keyboard command's pictures: the Russian layout (also at start) and the English one.
QIcon russianLayout();
QIcon englishLayout();

} // namespace ActionIcons

} // namespace Quorvandel
