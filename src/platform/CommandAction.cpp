#include "platform/CommandAction.h"

#include "platform/ActionIcons.h"

#include <QAction>

namespace Quorvandel {

QAction* createCommandAction(QObject* owner, const CommandLook& look) {
    auto* action = new QAction(look.icon, look.caption, owner);
    action->setObjectName(QLatin1String(look.name));
    action->setProperty("category", QString::fromUtf8(look.category));
    const QString hint = look.hint.value_or(look.caption);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(look.key);
    // Menus show the pictures; the desktop's "no icons in menus" default would hide them.
    action->setIconVisibleInMenu(true);
    return action;
}

QAction* createSwitchAction(QObject* owner, const CommandLook& look) {
    QAction* action = createCommandAction(owner, look);
    action->setCheckable(true);
    return action;
}

QIcon themedIcon(const char* name) {
    return ActionIcons::themed(QLatin1String(name));
}

} // namespace Quorvandel
