#pragma once

class QTextEdit;

namespace Quorvandel {

class FindReplaceCommand;

// The find and replace command on an editor: the dialog asks what to do, the command does it on
// the editor's selection, and the editor shows the selection that results.
void findAndReplace(QTextEdit& editor, FindReplaceCommand& command);

// Repeats the last search by its settings without the dialog; when nothing has been searched
// for yet, the dialog asks what to find.
void findNext(QTextEdit& editor, FindReplaceCommand& command);

} // namespace Quorvandel
