#include "project/ProjectActions.h"

#include "platform/CommandAction.h"

#include <QAction>

namespace Quorvandel {

ProjectActions::ProjectActions(QObject* owner) {
    const auto command = [owner](const CommandLook& look) {
        return createCommandAction(owner, look);
    };
    openProject = command({"openProject",
                           "Проект",
                           QStringLiteral("Открыть проект"),
                           {},
                           QKeySequence(Qt::CTRL | Qt::Key_P),
                           themedIcon("document-open-recent")});
    saveProject = command({"saveProject",
                           "Проект",
                           QStringLiteral("Сохранить проект"),
                           {},
                           QKeySequence(Qt::CTRL | Qt::Key_L),
                           themedIcon("document-save")});
    saveProjectAs = command({"saveProjectAs",
                             "Проект",
                             QStringLiteral("Сохранить проект как.."),
                             QStringLiteral("Сохранить проект как..."),
                             {},
                             themedIcon("document-save-as")});
    closeProject = command({"closeProject",
                            "Проект",
                            QStringLiteral("Закрыть проект"),
                            {},
                            {},
                            themedIcon("window-close")});
    projectOptions = command({"projectOptions", "Проект", QStringLiteral("Параметры Проекта"),
                              QStringLiteral("Параметры проекта"), QKeySequence(Qt::Key_F2),
                              themedIcon("document-properties")});

    addFile = command({"addFile",
                       "Список",
                       QStringLiteral("Добавить файл к проекту"),
                       {},
                       {},
                       themedIcon("list-add")});
    removeFile = command({"removeFile",
                          "Список",
                          QStringLiteral("Удалить файл из проекта"),
                          {},
                          {},
                          themedIcon("list-remove")});
    renameFile = command({"renameFile",
                          "Список",
                          QStringLiteral("Переименовать файл"),
                          {},
                          {},
                          themedIcon("accessories-text-editor")});
    moveFileUp = command({"moveFileUp",
                          "Список",
                          QStringLiteral("Переместить файл вверх"),
                          {},
                          {},
                          themedIcon("go-up")});
    moveFileDown = command({"moveFileDown",
                            "Список",
                            QStringLiteral("Переместить файл вниз"),
                            {},
                            {},
                            themedIcon("go-down")});
}

QList<QAction*> ProjectActions::all() const {
    return {openProject, saveProject, saveProjectAs, closeProject, projectOptions,
            addFile,     removeFile,  renameFile,    moveFileUp,   moveFileDown};
}

} // namespace Quorvandel
