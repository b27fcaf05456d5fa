#pragma once

#include <QString>

class QTextCursor;

namespace Quorvandel {

// The weight marks of question lines as the teacher sets them in the editor: "{N}" at the end of
// a line (see QuestionFile::weightMark), which a run reads as the question's difficulty or points
// and never shows. Lines are those of the question-file format; in a table the weight is the
// row's last cell, typed there, and table lines are left alone here.
namespace QuestionWeights {

constexpr int kMinWeight = 1;
constexpr int kMaxWeight = 9;

// The weight of the caret's line: its mark's, 1 without one.
int weightAt(const QTextCursor& cursor);

// Gives every question line the cursor's selection touches (the caret's line without one) the
// weight: its mark is written at the line's end after a blank, or replaces the mark the line has;
// weight 1 takes the mark away. Blank lines and lines of tables stay as they are. One undo step;
// the number of lines changed.
int setWeight(QTextCursor& cursor, int weight);

// The weight the teacher typed, or 0 when it is none ("1"…"9", blanks around allowed).
int parse(const QString& typed);

} // namespace QuestionWeights

} // namespace Quorvandel
