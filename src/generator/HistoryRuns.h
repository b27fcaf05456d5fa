#pragma once

#include "generator/AvoidedQuestions.h"
#include "project/RunHistory.h"

#include <QString>

class QTextDocument;

namespace Quorvandel {

class ProjectRecord;
class RunObserver;
class RunRecord;

// What the generator does with the history of a project's runs: notes a run in it, gathers the
// questions of the runs a new one avoids, and makes a run of it again.
namespace HistoryRuns {

// The history's entry for a run that wrote tickets: `record` is its record, `rec` the project it
// ran on, `avoided` what it was to avoid (may be null).
HistoryRun entryOf(const RunRecord& record, const ProjectRecord& rec, int selectedFile,
                   const AvoidedQuestions* avoided);

// The questions of the runs the teacher ticked.
AvoidedQuestions tickedRuns(const RunHistory& history);
// The questions of the last `count` runs (all of them when there are fewer).
AvoidedQuestions lastRuns(const RunHistory& history, int count);

// How the teacher knows a run: its name, else its number; then its date ("«Группа 101» от
// 18.12.2026 10:15", "Запуск 3 от …"). `index` from 0.
QString shownName(const HistoryRun& run, int index);
// The run `which` names: its number in the history (from 1) or its name. Raises UserError when
// there is no such run.
int find(const RunHistory& history, const QString& which);

// Why the run cannot be made again as it was (a file it read is gone or changed since, each
// named); empty when it can.
QString cannotRepeatText(const HistoryRun& run, int index);
// Makes the run again into `document` from its seed, options and the questions it avoided: the
// same tickets, as long as its files are as they were (check cannotRepeatText first). True when
// tickets were written.
bool repeat(const HistoryRun& run, QTextDocument& document, RunObserver& observer,
            RunRecord* record);

} // namespace HistoryRuns

} // namespace Quorvandel
