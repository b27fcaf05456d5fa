#pragma once

#include <QString>

namespace Quorvandel {

class Document;
class DocumentProject;
class Prompts;
struct FileDialogState;
struct FileDialogs;

// The commands that open, create, save, save under another name and close the editor's document,
// and the guard that offers unsaved changes for saving before anything replaces them.
class DocumentCommands {
public:
    DocumentCommands(Document& document, FileDialogs& dialogs, Prompts& prompts);

    // The project the opened files join; until one is set, nothing joins anything.
    void setProject(DocumentProject* project) { m_project = project; }

    // Offers unsaved changes for saving; returns, or ends the calling command by the silent
    // abort when the user cancels (also when he cancels the save dialog after a Yes).
    void maybeSave();

    // The open command: the dialog, then openChosen().
    void open();
    // What a file picked in the open dialog gets: the document is offered for saving; a project
    // file is left to the caller; any other file is opened and joins the project, when the
    // project has room for it.
    void openChosen(const QString& path);
    // Loads the file into the editor and enters it into the project.
    void openIntoProject(const QString& path);
    // Shows a project file in the editor: loads it, or offers to create it (empty) when it is
    // missing. False, with the editor's document and its name unchanged, when the user declines.
    bool showFile(const QString& path);

    // True when the document was written.
    bool save();
    void saveAs();
    // Offers the document for saving, then empties the editor.
    void close();

private:
    // Loads the file and tells the user what it gave only in part.
    void load(const QString& path);
    FileDialogState& prepareSaveDialog();
    // False when the name is refused (a Word document's, which the program does not write).
    bool saveUnderChosenName(const FileDialogState& dialog);

    Document& m_document;
    FileDialogs& m_dialogs;
    Prompts& m_prompts;
    DocumentProject* m_project = nullptr;
    // The Word document the user chose in the save dialog: Save writes it over from then on,
    // where a Word document as opened is the user's original and only ever saved through the
    // dialog.
    QString m_wordChosen;
};

} // namespace Quorvandel
