#include "app/CommandStates.h"

namespace Quorvandel {

CommandStates commandStatesFor(const SessionState& s) {
    CommandStates c;
    // The project commands leave with the project side when the editor is expanded.
    const bool projectSide = !s.editorExpanded;
    c.openProject = projectSide;
    c.saveProjectAs = projectSide;
    c.ticketsMenu = projectSide;
    c.saveProject = projectSide && s.fileSelected;
    c.closeProject = projectSide && s.fileSelected;
    c.removeFile = s.fileSelected;
    c.renameFile = s.fileSelected;
    c.projectOptions = s.projectHasFiles;
    c.run = s.projectHasFiles && (s.projectNamed || s.runOffered);
    c.saveFile = s.documentHasText;
    c.runRecord = s.runRecordKept;
    return c;
}

} // namespace Quorvandel
