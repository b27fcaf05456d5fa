#pragma once

#include <QIcon>
#include <QString>

namespace Quorvandel {

// The pictures of the actions come from the desktop's icon theme by their freedesktop names (where
// the platform names no theme, Adwaita's full-colour set, a Debian package); a name the theme
// lacks, or a desktop without any theme, gets the program's own picture: drawn here in the
// theme's colours, or the style's standard one.
namespace ActionIcons {

// Makes the theme available when the platform names none.
void useInstalledTheme();

QIcon themed(const QString& name);
// The program's own picture for a name; null for a name it has none for.
QIcon ownPicture(const QString& name);
// The keyboard command's pictures: the system's layout (at start), the Russian one and the
// English one.
QIcon systemLayout();
QIcon russianLayout();
QIcon englishLayout();
// The weight mark of a question, as the teacher types it at the end of its line.
QIcon questionWeight();

} // namespace ActionIcons

} // namespace Quorvandel
