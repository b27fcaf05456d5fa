#include "app/WindowActions.h"

#include "platform/CommandAction.h"

#include <QAction>

namespace Quorvandel {

WindowActions::WindowActions(QObject* owner) {
    const auto command = [owner](const CommandLook& look) {
        return createCommandAction(owner, look);
    };
    const auto toggle = [owner](const CommandLook& look) {
        return createSwitchAction(owner, look);
    };

    cut = command({"cut",
                   "Правка",
                   QStringLiteral("Вырезать"),
                   {},
                   QKeySequence::Cut,
                   themedIcon("edit-cut")});
    copy = command({"copy",
                    "Правка",
                    QStringLiteral("Копировать"),
                    {},
                    QKeySequence::Copy,
                    themedIcon("edit-copy")});
    paste = command({"paste",
                     "Правка",
                     QStringLiteral("Вставить"),
                     {},
                     QKeySequence::Paste,
                     themedIcon("edit-paste")});
    selectAll = command({"selectAll",
                         "Правка",
                         QStringLiteral("Выделить все"),
                         {},
                         QKeySequence(Qt::CTRL | Qt::Key_A),
                         themedIcon("edit-select-all")});
    undo = command({"undo",
                    "Правка",
                    QStringLiteral("Вернуть"),
                    {},
                    QKeySequence(Qt::CTRL | Qt::Key_Z),
                    themedIcon("edit-undo")});
    redo =
        command({"redo", "Правка", QStringLiteral("Повторить"), {}, {}, themedIcon("edit-redo")});
    // The two keys desktops use for it.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    deleteSelection = command({"deleteSelection",
                               "Правка",
                               QStringLiteral("Удалить"),
                               {},
                               QKeySequence(Qt::Key_Delete),
                               themedIcon("edit-delete")});

    preview = command({"preview",
                       "Файл",
                       QStringLiteral("Предпросмотр"),
                       {},
                       {},
                       themedIcon("document-print-preview")});
    exit = command({"exit",
                    "Файл",
                    QStringLiteral("Выход"),
                    {},
                    QKeySequence(Qt::CTRL | Qt::Key_Q),
                    themedIcon("application-exit")});

    xpMenus = toggle({"xpMenus", "Сервис", QStringLiteral("Стиль ХР"), QString()});
    reloadLastProject = toggle(
        {"reloadLastProject", "Сервис", QStringLiteral("Загружать последний проект"), QString()});
    shortPathInTitle = toggle({"shortPathInTitle", "Сервис",
                               QStringLiteral("Короткое имя файла в заголовке"), QString()});
    expandEditor = command({"expandEditor",
                            "Сервис",
                            QStringLiteral("ResizeRed"),
                            QStringLiteral("Развернуть редактор"),
                            {},
                            themedIcon("view-fullscreen")});

    about = command(
        {"about", "Помощь", QStringLiteral("О программе"), {}, {}, themedIcon("help-about")});
    helpContents =
        command({"helpContents", "Помощь", QStringLiteral("&Справка"), QStringLiteral("Справка"),
                 QKeySequence(Qt::Key_F1), themedIcon("help-contents")});

    for (QAction* a : awaiting())
        a->setEnabled(false);
}

QList<QAction*> WindowActions::all() const {
    return {cut,
            copy,
            paste,
            selectAll,
            undo,
            redo,
            deleteSelection,
            preview,
            exit,
            xpMenus,
            reloadLastProject,
            shortPathInTitle,
            expandEditor,
            about,
            helpContents};
}

QList<QAction*> WindowActions::awaiting() const {
    return {};
}

} // namespace Quorvandel
