#include "app/ProjectArgument.h"

#include "platform/AppPaths.h"
#include "platform/IoError.h"
#include "project/TicketRec.h"

#include <QFileInfo>

TicketRec readProjectArgument(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw IoError(IoError::FileNotFound);
    TicketRec rec;
    rec.createDefaults(AppPaths::appDir());
    rec.readProject(path);
    return rec;
}
