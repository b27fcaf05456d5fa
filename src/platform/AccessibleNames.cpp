#include "platform/AccessibleNames.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace Quorvandel {

namespace AccessibleNames {

void nameButtonsByHints(QToolBar* bar) {
    for (QAction* action : bar->actions()) {
        QWidget* button = bar->widgetForAction(action);
        if (!button || action->isSeparator())
            continue;
        const auto follow = [button, action] {
            const QString hint = action->toolTip();
            button->setAccessibleName(hint.isEmpty() ? action->text() : hint);
        };
        follow();
        QObject::connect(action, &QAction::changed, button, follow);
    }
}

void name(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
}

void nameWithHint(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    control->setToolTip(name);
}

} // namespace AccessibleNames

} // namespace Quorvandel
