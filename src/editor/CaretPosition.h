#pragma once

#include <QString>

class QTextCursor;

namespace Quorvandel {

// "Строка: … Позиция: …": the line of the selection's start, and the position of its end counted
// from the start of the displayed line that holds the caret (with word wrap, the column within the
// wrapped line, not within the paragraph).
QString caretPositionText(const QTextCursor& cursor);

} // namespace Quorvandel
