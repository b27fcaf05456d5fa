/*
 * Turns a finished run into a history entry and an entry back into tickets. entryOf() stores the
 * project's bytes, the seed, the options and the avoided questions, and repeat() feeds them to a
 * new TicketComposer. Between the two, find() turns a number or name into an index, and
 * cannotRepeatText() names the files that no longer match. The functions keep no state of their
 * own.
 */
#include "generator/HistoryRuns.h"

#include "generator/RunRecord.h"
#include "generator/RunRecordReport.h"
#include "generator/TicketComposer.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"

#include <QLocale>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace HistoryRuns {

HistoryRun entryOf(const RunRecord& record, const ProjectRecord& rec, int selectedFile,
                   const AvoidedQuestions* avoided) {
    HistoryRun run;
    run.date = record.started;
    run.seed = record.seed.value_or(0);
    run.balanced = record.balanced;
    run.selectedFile = selectedFile;
    run.project = rec.bytes();
    // Checksums are taken here, not when the run read its files, so the entry has to be made
    // before a file changes.
    for (int i = 0; i < rec.fileCount(); ++i)
        run.files << HistoryRun::Source{rec.file(i), RunHistory::checksumOf(rec.file(i))};
    if (rec.usesTemplate() && !rec.templatePath().isEmpty()) {
        run.ticketTemplate = {rec.templatePath(), RunHistory::checksumOf(rec.templatePath())};
    }
    for (const RunRecord::Placement& p : record.placements()) {
        run.plan << HistoryRun::Placement{p.ticket, p.slot, p.file, p.question,
                                          RunRecordReport::recordedText(p.text)};
    }
    if (avoided)
        run.avoiding = avoided->questions();
    return run;
}

AvoidedQuestions tickedRuns(const RunHistory& history) {
    AvoidedQuestions avoided;
    for (const HistoryRun& run : history.runs()) {
        if (run.avoided)
            avoided.addRun(run);
    }
    return avoided;
}

AvoidedQuestions lastRuns(const RunHistory& history, int count) {
    AvoidedQuestions avoided;
    const qsizetype size = history.runs().size();
    // With 5 runs and a count of 2 the loop takes indices 3 and 4; with a count of 8 the start of
    // -3 is raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, size - count); i < size; ++i)
        avoided.addRun(history.runs().at(i));
    return avoided;
}

QString shownName(const HistoryRun& run, int index) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString name = run.name.isEmpty() ? QStringLiteral("Запуск %1").arg(index + 1)
                                            : QStringLiteral("«%1»").arg(run.name);
    // Both texts go into one arg() call, so a percent sign and digit in a run's name are not taken
    // for a place marker.
    return QStringLiteral("%1 от %2")
        .arg(name, russian.toString(run.date.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm")));
}

// A valid number wins over a name: with three runs "2" gives index 1 even when a run is called
// "2", whereas "101" falls through to the names. Names are searched from the newest run back, so
// of two equal ones the later is found.
int find(const RunHistory& history, const QString& which) {
    bool isNumber = false;
    const int number = which.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= history.runs().size())
        return number - 1;
    for (int i = int(history.runs().size()) - 1; i >= 0; --i) {
        if (history.runs().at(i).name == which)
            return i;
    }
    // Kept apart because the other message would offer numbers from 1 to 0.
    if (history.isEmpty())
        throw UserError(QStringLiteral("В журнале запусков проекта нет ни одного запуска"));
    throw UserError(QStringLiteral("В журнале запусков нет запуска %1: запуски нумеруются от 1 "
                                   "до %2 или называются по имени")
                        .arg(which)
                        .arg(history.runs().size()));
}

QString cannotRepeatText(const HistoryRun& run, int index) {
    const QStringList changed = run.changedFiles();
    if (changed.isEmpty())
        return {};
    return QStringLiteral("Билеты запуска %1 повторить нельзя: после него %2.")
        .arg(shownName(run, index), changed.join(QStringLiteral(", ")));
}

bool repeat(const HistoryRun& run, QTextDocument& document, RunObserver& observer,
            RunRecord* record) {
    const ProjectRecord rec = run.projectRecord();
    QTextDocument templateDocument;
    DocumentDefaults::apply(templateDocument);
    TicketTemplate ticketTemplate(templateDocument);
    AvoidedQuestions avoided;
    // The list stored with the run is used, not the runs ticked now, since other avoided questions
    // could lead to other tickets.
    for (const HistoryRun::Question& question : run.avoiding)
        avoided.add(question.first, question.second);
    const TicketComposer composer{rec,    ticketTemplate, {},      run.seed,
                                  record, run.balanced,   &avoided};
    return composer.compose(document, observer, run.selectedFile);
}

} // namespace HistoryRuns

} // namespace Quorvandel
