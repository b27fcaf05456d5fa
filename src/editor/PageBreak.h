#pragma once

class QTextCursor;

namespace Quorvandel {

// The new-page command: at the caret (over the selection) the line is ended, then come an empty
// line, the page mark, an empty line, and the rest of the former line on a line of its own. The
// inserted lines are in the page mark's size, white when the project hides its marks. The caret
// ends on the empty line after the mark, which is centred, and what is typed there takes the
// typing format that was in force before the command. One undo step.
void insertPageBreak(QTextCursor& cursor, bool hiddenMark);

} // namespace Quorvandel
