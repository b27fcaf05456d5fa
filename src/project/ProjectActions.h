#pragma once

#include <QList>

class QAction;
class QObject;

namespace Quorvandel {

// The commands of the project side: the project's own and those of its list of files.
struct ProjectActions {
    explicit ProjectActions(QObject* owner);

    // "Проект"
    QAction* openProject;
    QAction* saveProject;
    QAction* saveProjectAs;
    QAction* closeProject;
    QAction* projectOptions;
    // "Список"
    QAction* addFile;
    QAction* removeFile;
    QAction* renameFile;
    QAction* moveFileUp;
    QAction* moveFileDown;

    QList<QAction*> all() const;
};

} // namespace Quorvandel
