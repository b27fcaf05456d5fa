#pragma once

namespace Quorvandel {

struct CommandLine;

// The command-line modes that work on files without a window (--convert, --info, --generate). They
// print UTF-8 on stdout, a failure on stderr, and return the exit code.
namespace HeadlessCommands {

int run(const CommandLine& command, int& argc, char** argv);

} // namespace HeadlessCommands

} // namespace Quorvandel
