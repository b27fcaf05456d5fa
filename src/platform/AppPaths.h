#pragma once

#include <QString>

namespace Quorvandel {

// Where the program finds its files. Paths end with a separator.
namespace AppPaths {

// The folder of the executable: Help/ lies here.
QString executableDir();

// The folder of Options.dat, InputFile/ and ShablonFile/: the executable's own folder when it can
// be written to (a copy unpacked or built by the user), otherwise the user's application-data
// folder, seeded at first use with the installed InputFile/ and ShablonFile/.
QString appDir();

// The same choice for a given executable folder and data folder; used by appDir() and by tests.
QString appDirFor(const QString& executableDir, const QString& userDataDir);

} // namespace AppPaths

} // namespace Quorvandel
