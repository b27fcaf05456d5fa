#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct CommandLine;

// `quorvandel --generate PROJECT.kvb --output OUT [--seed N]`: the tickets of a project, composed
// by the very run of the "Зорвик билетов" command, written to OUT by its format rule.
namespace GenerateCommand {

// Reads the project, prepares its template as the options dialog would, runs the generation and
// writes the document. Returns the messages the run showed; when there are any, or when a question
// file is missing, nothing is written. File errors are raised as a UserError.
QStringList generate(const QString& projectPath, const QString& outputPath,
                     std::optional<quint64> seed);

// The whole mode: prints failures on stderr and returns the exit code.
int run(const CommandLine& command, int& argc, char** argv);

} // namespace GenerateCommand
