/*
 * Collects questions of earlier runs, from run records, history or a CSV table, and tells whether
 * a given question is among them. All sources end in add(), which brings the text to its recorded
 * form and drops duplicates by key. The list keeps the questions in the order they came, while the
 * key set answers contains(); the two must grow together. Reading a CSV goes from bytes to rows,
 * then to the two columns found by their headings.
 */
#include "generator/AvoidedQuestions.h"

#include "generator/RunRecord.h"
#include "generator/RunRecordReport.h"
#include "platform/FileIo.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/UserError.h"
#include "project/RunHistory.h"

#include <QFileInfo>
#include <QStringList>

namespace Quorvandel {

namespace {

// The rows of an RFC 4180 table: quoted fields may hold commas, quotes doubled and line breaks.
// Returns false on a quote left open.
bool csvRows(const QString& text, QList<QStringList>& rows) {
    QStringList row;
    QString field;
    bool quoted = false;
    // True once the current row has any character, so a last row without a line break is kept,
    // while a break at the very end adds no empty row.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                // A doubled quote stands for one and the second is skipped: the line a,"b""c"
                // gives the cells a and b"c.
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        any = true;
        if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR and LF together end one row; taken apart they would add a row with one empty
            // cell.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (quoted)
        return false;
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return true;
}

QString notARecordText(const QString& path) {
    return QStringLiteral("Файл «%1» не является ведомостью билетов в формате CSV")
        .arg(shownPath(path));
}

} // namespace

QString AvoidedQuestions::keyOf(const QString& fileName, const QString& recorded) {
    // Names differing only in case are one file where the platform's file names ignore case; the
    // list still keeps the name as given.
    const QString name =
        FileNames::kNameCase == Qt::CaseInsensitive ? fileName.toCaseFolded() : fileName;
    // The zero character keeps name and text apart, so "ab" with "c" and "a" with "bc" get
    // different keys.
    return name + QChar(0) + recorded;
}

void AvoidedQuestions::add(const QString& fileName, const QString& text) {
    const QString recorded = RunRecordReport::recordedText(text);
    const QString key = keyOf(fileName, recorded);
    if (m_keys.contains(key))
        return;
    m_keys.insert(key);
    m_questions.append({fileName, recorded});
}

void AvoidedQuestions::add(const AvoidedQuestions& other) {
    // These texts are already in recorded form and pass through recordedText() again, so the keys
    // match only as long as that function leaves its own result unchanged.
    for (const Question& question : other.m_questions)
        add(question.first, question.second);
}

void AvoidedQuestions::addRun(const RunRecord& record) {
    for (const RunRecord::Placement& placement : record.placements())
        add(record.fileName(placement.file), placement.text);
}

void AvoidedQuestions::addRun(const HistoryRun& run) {
    // The history holds full paths, and placement.file is an index into them; only the name goes
    // into the key, so a moved file still matches.
    for (const HistoryRun::Placement& placement : run.plan)
        add(QFileInfo(run.files.at(placement.file).path).fileName(), placement.text);
}

bool AvoidedQuestions::contains(const QString& fileName, const QString& text) const {
    return m_keys.contains(keyOf(fileName, RunRecordReport::recordedText(text)));
}

AvoidedQuestions AvoidedQuestions::fromCsv(const QByteArray& bytes, const QString& path) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QList<QStringList> rows;
    if (!csvRows(QString::fromUtf8(body), rows) || rows.isEmpty())
        throw UserError(notARecordText(path));
    // Columns are found by heading, so their order and any further columns do not matter.
    const qsizetype fileColumn = rows.first().indexOf(RunRecordReport::fileHeader());
    const qsizetype textColumn = rows.first().indexOf(RunRecordReport::textHeader());
    if (fileColumn < 0 || textColumn < 0)
        throw UserError(notARecordText(path));
    AvoidedQuestions avoided;
    for (qsizetype row = 1; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        // A blank line comes out of csvRows() as one empty cell and is passed over.
        if (cells.size() == 1 && cells.first().isEmpty())
            continue;
        // Both cells must exist: with the columns at 1 and 4 a row needs at least 5 cells. A
        // shorter one rejects the whole file instead of losing a question silently.
        if (cells.size() <= std::max(fileColumn, textColumn))
            throw UserError(notARecordText(path));
        avoided.add(RunRecordReport::fromCsvCell(cells.at(fileColumn)),
                    RunRecordReport::fromCsvCell(cells.at(textColumn)));
    }
    return avoided;
}

AvoidedQuestions AvoidedQuestions::readCsv(const QString& path) {
    try {
        return fromCsv(FileIo::readAll(path), path);
    } catch (const IoError& error) {
        // A failed read is reported as a UserError that names the file and carries the reason from
        // the IoError.
        throw UserError(QStringLiteral("Не удалось прочитать ведомость «%1»: %2")
                            .arg(shownPath(path), error.text()));
    }
}

} // namespace Quorvandel
