#pragma once

class QWidget;

namespace Quorvandel {

// The standard edit commands act on the edit control that has the focus.
namespace EditCommands {

enum class Command { Cut, Copy, Paste, SelectAll, Undo, Redo, Delete };

// False when the focused widget is not an edit control.
bool run(Command command, QWidget* focused);

} // namespace EditCommands

} // namespace Quorvandel
