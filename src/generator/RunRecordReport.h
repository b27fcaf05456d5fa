#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;

namespace Quorvandel {

class RunRecord;

// The record of a run as the teacher reads it: a document with a head (title, date, seed, project)
// and three tables (the tickets' questions; each question and the tickets that got it; the
// questions no ticket got, with each file's coverage), or a CSV table of the placements.
namespace RunRecordReport {

QString title(); // "Ведомость билетов"

// The tickets' totals as the record and the status bar tell them: the lightest, the heaviest and
// the spread between them, and whether the tickets were balanced; empty for no tickets.
QString totalsText(const QList<int>& totals, bool balanced);

// How many of the run's questions earlier runs it was to avoid gave all the same, as the record
// and the status bar tell it.
QString repeatsText(int repeats);

// A question's text as the record writes it (a picture named, line breaks within it plain): the
// form in which questions of different runs are compared.
QString recordedText(const QString& text);

// The text a cell of the CSV table stands for: without the apostrophe put before a formula.
QString fromCsvCell(const QString& cell);

// The header of the CSV table's columns that name the file and give the question's text.
QString fileHeader();
QString textHeader();

// Replaces the document's content with the record.
void write(const RunRecord& record, QTextDocument& document);

// UTF-8 with a byte-order mark, so that spreadsheet programs take the Cyrillic right; a header
// row, then a row per ticket and slot: ticket, slot, file name, question number, question text,
// its weight, and, when the run avoided earlier runs, whether one of them gave it too ("да").
// Fields are quoted as RFC 4180 says, rows end with CR LF. A file name or question text that a
// spreadsheet would take for a formula (one beginning with "=", "+", "-", "@", a tab or a carriage
// return) gets an apostrophe before it; the document keeps the text as it is.
QByteArray toCsv(const RunRecord& record);

// The record as a file of this name holds it, by the extension: ".csv" as toCsv(), any other as
// the document, by the document format rule (RTF, OpenDocument, plain text).
QByteArray encode(const RunRecord& record, const QString& path);

} // namespace RunRecordReport

} // namespace Quorvandel
