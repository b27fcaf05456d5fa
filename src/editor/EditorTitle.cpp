#include "editor/EditorTitle.h"

#include "editor/Document.h"
#include "platform/FileNames.h"

namespace Quorvandel {

namespace EditorTitle {

QString caption() {
    return QStringLiteral("Редактор файлов");
}

QString untitledName() {
    return QStringLiteral("без имени");
}

QString of(const Document& document) {
    // The tickets of a run go by the name a save will propose.
    QString name = document.standsForFile() ? FileNames::fileNamePart(document.fileName())
                   : !document.suggestedName().isEmpty() ? document.suggestedName()
                                                         : untitledName();
    if (document.isModified())
        name += QStringLiteral(" *");
    return caption() + QStringLiteral(" — ") + name;
}

QString toolTipOf(const Document& document) {
    return document.standsForFile() ? document.fileName() : QString();
}

} // namespace EditorTitle

} // namespace Quorvandel
