#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <optional>

class QAction;
class QObject;

namespace Quorvandel {

// What a command shows: where it belongs, its caption, the hint on its tool button and in the
// status bar, its shortcut and its picture.
struct CommandLook {
    const char* name;     // the action's object name
    const char* category; // the group of commands it belongs to
    QString caption;
    std::optional<QString> hint = {}; // the caption when not given
    QKeySequence key = {};
    QIcon icon = {};
};

QAction* createCommandAction(QObject* owner, const CommandLook& look);
// The same, a switch that stays checked or unchecked.
QAction* createSwitchAction(QObject* owner, const CommandLook& look);

// The theme's picture of that name.
QIcon themedIcon(const char* name);

} // namespace Quorvandel
