#pragma once

#include <QString>

namespace Quorvandel {

// Where the program finds its files. Paths end with a separator.
namespace AppPaths {

// The folder of the executable.
QString executableDir();

// The folder of the program's own data (Help/, and the InputFile/ and ShablonFile/ that a user's
// folders are seeded with): beside the executable in a build or an unpacked copy, or
// ../share/quorvandel/ from it when installed (bin/quorvandel).
QString dataDir();
QString dataDirFor(const QString& executableDir);

// The folder of Options.dat, InputFile/ and ShablonFile/: the data folder when it can be written
// to (a copy unpacked or built by the user), otherwise the user's application-data folder, seeded
// at first use with the installed InputFile/ and ShablonFile/.
QString appDir();

// The same choice for a given program data folder and user data folder; used by appDir() and by
// tests.
QString appDirFor(const QString& dataDir, const QString& userDataDir);

} // namespace AppPaths

} // namespace Quorvandel
