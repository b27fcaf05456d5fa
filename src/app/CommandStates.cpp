#include "app/CommandStates.h"

namespace Quorvandel {

CommandStates commandStatesFor(const SessionState& s) {
    CommandStates c;
    // The project commands leave with the project side when the editor is expanded.
    const bool projectSide = !s.editorExpanded;
    c.openProject = projectSide;
    c.saveProjectAs = projectSide;
    c.ticketsMenu = projectSide;
    // The highlighted entry is the file open in the editor, and there may be none: saving and
    // closing the project need only a project with files.
    c.saveProject = projectSide && s.projectHasFiles;
    c.closeProject = projectSide && s.projectHasFiles;
    c.removeFile = s.fileSelected;
    c.renameFile = s.fileSelected;
    c.projectOptions = s.projectHasFiles;
    c.run = s.projectHasFiles && (s.projectNamed || s.runOffered);
    c.saveFile = s.documentHasText;
    c.find = s.documentHasText;
    c.preview = s.documentHasText;
    c.runRecord = s.runRecordKept;
    return c;
}

} // namespace Quorvandel
