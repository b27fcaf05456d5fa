#pragma once

#include <QString>

#include <optional>

namespace Quorvandel {

// `quorvandel --generate PROJECT.kvb --output OUT [--seed N] [--record RECORD]`: the tickets of a
// project, composed by the very run of the "Зорвик билетов" command, written to OUT by its format
// rule, and the record of the run to RECORD (CSV for .csv, else a document by the format rule).
namespace GenerateCommand {

// Reads the project, prepares its template as the options dialog would, runs the generation and
// writes the document. The messages the window would show (a template the project uses that is
// missing or empty among them), and a question file found missing, are raised together as one
// UserError (one line each), and then nothing is written; so are file errors. The record is
// written after the tickets; an empty `recordPath` writes none.
void generate(const QString& projectPath, const QString& outputPath, std::optional<quint64> seed,
              const QString& recordPath = {});

} // namespace GenerateCommand

} // namespace Quorvandel
