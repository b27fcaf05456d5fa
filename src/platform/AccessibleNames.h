#pragma once

#include <QString>

class QToolBar;
class QWidget;

namespace Quorvandel {

// Names for screen readers (QAccessible) and tooltips of the controls that show only a picture
// or a value, in the program's Russian words.
namespace AccessibleNames {

// Every button of the bar is named after its action's hint, which says what it does (a caption
// may be short or a name the user never reads), and follows the hint when the action changes it.
void nameButtonsByHints(QToolBar* bar);

// A control without a caption of its own (an edit, a list): its name.
void name(QWidget* control, const QString& name);
// A control that shows only a picture: its name, also as its tooltip.
void nameWithHint(QWidget* control, const QString& name);

} // namespace AccessibleNames

} // namespace Quorvandel
