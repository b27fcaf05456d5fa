#pragma once

class QString;
class TicketRec;

// A project named on the command line. The window takes a missing project file as the defaults;
// a command that was told to work on a project must not, so here a missing file is an error.
TicketRec readProjectArgument(const QString& path);
