#pragma once

#include <QString>

class QTextDocument;

namespace Quorvandel {

class RunRecord;

// The sheet the examiner fills in by hand during the exam of the tickets of a run: the project,
// blanks for the group, the date and the examiner, and a table with a row per ticket (its number,
// then the student's name, the mark and the signature).
namespace ExamSheet {

QString title(); // "Ведомость экзамена"

// Replaces the document's content with the sheet.
void write(const RunRecord& record, QTextDocument& document);

} // namespace ExamSheet

} // namespace Quorvandel
