#pragma once

#include "platform/Prompts.h"
#include "text/DocumentFormats.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Quorvandel {

// The list of file types of a document dialog, built from the table of formats: "all files",
// then (open dialog) "all text files", then a format per entry. A dialog reports its entry by
// position (from 1); the positions are found here by format, never kept by hand.
class DialogFilter {
public:
    static const DialogFilter& open();
    static const DialogFilter& save();

    // "Caption|*.ext|..." as the dialogs keep it.
    const QString& text() const { return m_text; }
    // The entry of this format, from 1; 0 when the dialog does not list it.
    int positionOf(DocumentFormats::Kind kind) const;
    int allFilesPosition() const { return 1; }
    int allTextFilesPosition() const;
    // The format of the entry at this position; none for the unions and positions out of range.
    std::optional<DocumentFormats::Kind> formatAt(int position) const;

    // The extension a document's name typed without one takes under the entry at this position:
    // that of the entry's documents, the program's own for the unions. A project's entry gives the
    // program's own too: a document saved as a project file would be mistaken for a project.
    QString documentExtension(int position) const;
    // The same for every position, without the dot, as a save dialog takes them.
    QStringList documentSuffixes() const;

private:
    enum class Dialog { Open, Save };
    explicit DialogFilter(Dialog dialog);

    bool m_listsTextFiles = false;
    std::vector<std::optional<DocumentFormats::Kind>> m_entries; // position - 1
    QString m_text;
};

// The open and save dialogs of documents and projects, as they are kept between uses.
struct FileDialogs {
    FileDialogs();
    // Both dialogs start in this folder.
    void setFolder(const QString& folder);

    FileDialogState open;
    FileDialogState save;
};

} // namespace Quorvandel
