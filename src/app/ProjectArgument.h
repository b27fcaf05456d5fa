#pragma once

class QString;

namespace Quorvandel {

class ProjectRecord;

// A project named on the command line. The window takes a missing project file as the defaults;
// a command that was told to work on a project must not, so here a missing file is an error.
ProjectRecord readProjectArgument(const QString& path);

} // namespace Quorvandel
