#pragma once

#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

class AvoidedQuestions;
class ProjectRecord;
class RunRecord;

// `quorvandel --generate PROJECT.kvb --output OUT [--seed N] [--record RECORD]`: the tickets of a
// project, composed by the very run of the "Зорвик билетов" command, written to OUT by its format
// rule, and the record of the run to RECORD (CSV for .csv, else a document by the format rule).
namespace GenerateCommand {

// Refuses, with a UserError, to write the tickets (`output`) or the record of the run (`record`,
// when not empty) over a file the run reads (the project file, its question files, its template)
// or both into one file; links are followed. Nothing has been written then.
void checkOutputs(const QString& projectPath, const QString& output, const QString& record);
// Reads the project, prepares its template as the options dialog would and runs the generation
// into `document`, which is left as the run made it. The messages the window would show (a
// question file missing or unreadable, a template the project uses that is missing or empty
// among them) are raised together as one UserError (one line each); so are file errors.
// `record`, when given, is the record of the run.
// The tickets are balanced by weight when `balance` is set; the questions of `avoided` come only
// once every other question of their pool was given.
void compose(const QString& projectPath, std::optional<quint64> seed, QTextDocument& document,
             RunRecord* record = nullptr, bool balance = false,
             const AvoidedQuestions* avoided = nullptr);
// Makes the run `which` (its number from 1, or its name) of the project's history again into
// `document`. A history that cannot be read, a run it does not hold, a file of the run changed
// since and the run's own messages raise a UserError.
void repeat(const QString& projectPath, const QString& which, QTextDocument& document,
            RunRecord* record = nullptr);
// The entry the project selects in the window right after it is loaded: its first, if any.
int selectedEntry(const ProjectRecord& rec);

} // namespace GenerateCommand

} // namespace Quorvandel
