#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QTextDocument;
class QTextEdit;

namespace Quorvandel {

class PanelStatusBar;

// What the document side needs from the project it belongs to.
class DocumentProject {
public:
    virtual ~DocumentProject() = default;
    virtual int fileCount() const = 0;
    // Enters a file opened in the editor into the project; false when an equal entry is listed.
    virtual bool AddFile(const QString& fileName, bool fromProject) = 0;
    // A file opened in the editor was entered into the project.
    virtual void fileEnteredFromEditor() = 0;
    virtual void ButtonListEnabled() = 0;
    virtual void UpdateStatusBar() = 0;
};

// The document in the main editor: which file it is, whether it changed, and the commands that
// open, create, save, save under another name and close it.
class DocumentController : public QObject {
    Q_OBJECT

public:
    DocumentController(QTextEdit* rxRed, QTextDocument* rxRes, PanelStatusBar* statusBar,
                       Prompts& prompts, QAction* fileSave, QObject* parent = nullptr);

    static QString untitledFile() { return QStringLiteral("UntitledFile"); }
    static QString openFilter();
    static QString saveFilter();

    void setProject(DocumentProject* project) { m_project = project; }
    // Both file dialogs start in this folder.
    void setDialogFolder(const QString& folder);
    FileDialogState& openDialog() { return m_openDialog; }
    FileDialogState& saveDialog() { return m_saveDialog; }
    // Actions that make sense only while the editor holds text (the preview, the find dialog).
    void addDocumentAction(QAction* action);

    const QString& currentFile() const { return m_currentFile; }
    void SetFileName(const QString& name) { m_currentFile = name; }
    bool isModified() const;
    void setModified(bool modified);
    bool hasLines() const;

    // The unsaved-changes guard: returns, or ends the calling command by the silent abort.
    void CheckFileSave();
    // Loads a file into the editor by the format rule and puts the caret at the start; the
    // editor is unchanged when the load fails.
    void loadIntoEditor(const QString& path);
    void LoadFileRed(const QString& path);
    void LoadCreateDlg(const QString& path);

    void FileOpenExecute();
    void FileOpen1OpenDialogCanClose(const QString& path);
    // True when the document was written.
    bool FileSaveExecute();
    void FileSaveAsExecute();
    void FileSaveAsSaveDialogCanClose(const QString& chosen);
    void FileClearExecute();

    void RxRedSelectionChange();
    void UpdateCursorPos();
    void clearStatusPanels();

Q_SIGNALS:
    // After the caret or the selection moved and the document actions were brought in line.
    void selectionSynchronised();

private:
    void writeDocument(const QString& path);
    DocumentProject& project() const { return *m_project; }

    QTextEdit* m_rxRed;
    QTextDocument* m_rxRes;
    PanelStatusBar* m_statusBar;
    Prompts& m_prompts;
    QList<QAction*> m_documentActions;
    DocumentProject* m_project = nullptr;
    QString m_currentFile = untitledFile();
    FileDialogState m_openDialog;
    FileDialogState m_saveDialog;
};

} // namespace Quorvandel
