#include "app/ProjectArgument.h"

#include "platform/AppPaths.h"
#include "platform/IoError.h"
#include "project/ProjectRecord.h"

#include <QFileInfo>

namespace Quorvandel {

ProjectRecord readProjectArgument(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw IoError(IoError::FileNotFound);
    ProjectRecord rec;
    rec.createDefaults(AppPaths::appDir());
    rec.readFile(path);
    return rec;
}

} // namespace Quorvandel
