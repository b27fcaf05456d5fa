#include "editor/EditorSearch.h"

#include "editor/FindReplaceCommand.h"
#include "editor/FindReplaceDialog.h"

#include <QTextEdit>

namespace Quorvandel {

namespace {

void carryOut(QTextEdit& editor, FindReplaceCommand& command, SearchAction action) {
    editor.setTextCursor(command.run(action, editor.textCursor()));
    editor.ensureCursorVisible();
    // The selection shows where the user will go on typing.
    editor.setFocus();
}

} // namespace

void findAndReplace(QTextEdit& editor, FindReplaceCommand& command) {
    if (const auto action = FindReplaceDialog::ask(editor.window(), command.settings()))
        carryOut(editor, command, *action);
}

void findNext(QTextEdit& editor, FindReplaceCommand& command) {
    if (command.settings().findText.isEmpty())
        findAndReplace(editor, command);
    else
        carryOut(editor, command, SearchAction::Find);
}

} // namespace Quorvandel
