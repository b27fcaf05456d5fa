#include "app/EditCommands.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Quorvandel {

namespace EditCommands {
namespace {

template <typename Edit>
void runOn(Edit* edit, Command command) {
    switch (command) {
    case Command::Cut:
        edit->cut();
        break;
    case Command::Copy:
        edit->copy();
        break;
    case Command::Paste:
        edit->paste();
        break;
    case Command::SelectAll:
        edit->selectAll();
        break;
    case Command::Undo:
        edit->undo();
        break;
    case Command::Redo:
        edit->redo();
        break;
    case Command::Delete:
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            if (edit->hasSelectedText())
                edit->del();
        } else {
            QTextCursor cursor = edit->textCursor();
            cursor.removeSelectedText();
            edit->setTextCursor(cursor);
        }
        break;
    }
}

} // namespace

bool run(Command command, QWidget* focused) {
    if (auto* edit = qobject_cast<QTextEdit*>(focused)) {
        if (!edit->isReadOnly() || command == Command::Copy || command == Command::SelectAll)
            runOn(edit, command);
        return true;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focused)) {
        runOn(edit, command);
        return true;
    }
    QLineEdit* line = qobject_cast<QLineEdit*>(focused);
    if (!line) {
        if (auto* combo = qobject_cast<QComboBox*>(focused))
            line = combo->lineEdit();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused))
            line = spin->findChild<QLineEdit*>();
    }
    if (!line)
        return false;
    runOn(line, command);
    return true;
}

} // namespace EditCommands

} // namespace Quorvandel
