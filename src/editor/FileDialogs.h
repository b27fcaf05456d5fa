#pragma once

#include "platform/Prompts.h"

#include <QString>

namespace Quorvandel {

// The filters of the document dialogs, in the form the dialogs keep them, and the positions of
// their entries (counted from 1, as a dialog reports the selected one). The two lists differ:
// the same position names other files in each.
namespace OpenFilter {
enum Position {
    AllFiles = 1,
    AllTextFiles = 2, // .vop, .rtf, .txt, .docx, .odt
    Projects = 3,
    Rtf = 4,
    PlainText = 5,
    LanguageResources = 6,
    QuestionFiles = 7,
    Word = 8,
    OpenDocument = 9,
};
QString text();
} // namespace OpenFilter

namespace SaveFilter {
enum Position {
    AllFiles = 1,
    QuestionFiles = 2,
    Projects = 3,
    Rtf = 4,
    PlainText = 5,
    LanguageResources = 6,
    OpenDocument = 7,
};
QString text();
// The extension a document's name typed without one takes under the filter at this position:
// that of the filter's files, the question files' for "all files". The project files' filter
// gives it too: a document saved as a project file would be mistaken for a project.
QString documentExtension(int position);
// The same for every position, without the dot, as a save dialog takes them.
QStringList documentSuffixes();
} // namespace SaveFilter

// The open and save dialogs of documents and projects, as they are kept between uses.
struct FileDialogs {
    FileDialogs();
    // Both dialogs start in this folder.
    void setFolder(const QString& folder);

    FileDialogState open;
    FileDialogState save;
};

} // namespace Quorvandel
