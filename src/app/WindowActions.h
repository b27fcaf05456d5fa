#pragma once

#include <QList>

class QAction;
class QObject;

namespace Quorvandel {

// The commands of the main window itself: editing in whatever field has the focus, the general
// switches, the layout of the window, the preview, the help and the exit.
struct WindowActions {
    explicit WindowActions(QObject* owner);

    // "Правка": act on the edit control that has the focus.
    QAction* cut;
    QAction* copy;
    QAction* paste;
    QAction* selectAll;
    QAction* undo;
    QAction* redo;
    QAction* deleteSelection;
    // "Файл"
    QAction* preview;
    QAction* exit;
    // "Сервис"
    QAction* xpMenus;
    QAction* reloadLastProject;
    QAction* shortPathInTitle;
    QAction* expandEditor;
    // "Помощь"
    QAction* about;
    QAction* helpContents;

    QList<QAction*> all() const;
    // The commands the program does not carry out yet (disabled).
    QList<QAction*> awaiting() const;
};

} // namespace Quorvandel
