#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvandel {

// A file dialog as the commands keep it between uses: its folder, its filter list in the form
// "Description|pattern;pattern|Description|pattern", the selected filter (counted from 1) and the
// file name field. Showing the dialog updates the file name and the selected filter.
struct FileDialogState {
    QString initialDir;
    QString filter;
    int filterIndex = 1;
    QString fileName;
    // For a save dialog: the extension (without the dot) a name typed without one takes under
    // each filter, by position from 0; none for a missing entry.
    QStringList suffixes;
};

// Every question, message and dialog of the program goes through this interface, so that each
// flow runs without a person in the tests (which answer from a script).
class Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompts() = default;

    // A confirmation with the buttons Yes, No and Cancel.
    virtual Answer confirm(const QString& text) = 0;
    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool ask(const QString& text) = 0;
    // An information box with OK.
    virtual void inform(const QString& text) = 0;
    // A plain message box with OK.
    virtual void message(const QString& text) = 0;
    // The error box titled with the application title.
    virtual void error(const QString& text) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& value) = 0;
    // The open and save dialogs; true when the user confirmed a file, which is then in
    // dialog.fileName as a full path.
    virtual bool openFile(FileDialogState& dialog) = 0;
    virtual bool saveFile(FileDialogState& dialog) = 0;
    // The font dialog, opened on `initial`; nothing when the user cancels.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;

    // Whether a prompt is being shown now, beyond what Qt knows as its active modal window.
    virtual bool isShowing() const { return false; }
};

} // namespace Quorvandel
