#include "editor/DocumentCommands.h"

#include "editor/Document.h"
#include "editor/DocumentProject.h"
#include "editor/EditorTitle.h"
#include "editor/FileDialogs.h"
#include "platform/Command.h"
#include "platform/FileNames.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace Quorvandel {

DocumentCommands::DocumentCommands(Document& document, FileDialogs& dialogs, Prompts& prompts)
    : m_document(document)
    , m_dialogs(dialogs)
    , m_prompts(prompts) {}

void DocumentCommands::maybeSave() {
    if (!m_document.isModified())
        return;
    offerToSave(m_prompts, saveFileQuestion(EditorTitle::promptName(m_document)),
                [this] { return save(); });
}

void DocumentCommands::open() {
    // An open dialog proposes no name: the one left from an earlier use names another file.
    m_dialogs.open.fileName.clear();
    if (m_prompts.openFile(m_dialogs.open))
        openChosen(m_dialogs.open.fileName);
}

void DocumentCommands::openChosen(const QString& path) {
    maybeSave();
    if (FileNames::hasExtension(path, QLatin1StringView(".kvb")))
        return;
    if (m_project && !m_project->admits(path))
        return;
    openIntoProject(path);
}

void DocumentCommands::load(const QString& path) {
    m_wordChosen.clear();
    const QStringList notes = m_document.load(path);
    if (!notes.isEmpty()) {
        m_prompts.inform(QStringLiteral("Файл %1 прочитан не полностью.\n\n").arg(shownPath(path)) +
                         notes.join(u'\n'));
    }
}

void DocumentCommands::openIntoProject(const QString& path) {
    load(path);
    m_document.setFileName(path);
    if (m_project)
        m_project->enterFile(path);
    m_document.setModified(false);
}

bool DocumentCommands::showFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        load(path);
    } else {
        if (!m_prompts.ask(QStringLiteral("Файл %1 не существует. Создать?").arg(shownPath(path))))
            return false;
        // A new question file starts empty, not with the text of the file shown before (which
        // is saved or given up by now).
        m_document.clear();
        m_document.save(path);
        m_prompts.inform(QStringLiteral("Выполнено"));
    }
    m_document.setFileName(path);
    m_document.setModified(false);
    return true;
}

bool DocumentCommands::save() {
    FileDialogState& dialog = prepareSaveDialog();
    const auto shared = qScopeGuard([&dialog] { dialog.suffixes.clear(); });
    bool written = false;
    // A Word document as opened is never written over unasked: the dialog offers to keep its
    // text as a question file, or as the Word document if the user chooses it there.
    const QString& name = m_document.fileName();
    if (m_document.standsForFile() &&
        (!DocumentFormats::is(name, DocumentFormats::Kind::Word) || name == m_wordChosen)) {
        m_document.save(m_document.fileName());
        m_document.setModified(false);
        written = true;
    } else if (m_prompts.saveFile(dialog)) {
        written = saveUnderChosenName(dialog);
    }
    if (m_project)
        m_project->filesChanged();
    return written;
}

void DocumentCommands::saveAs() {
    FileDialogState& dialog = prepareSaveDialog();
    const auto shared = qScopeGuard([&dialog] { dialog.suffixes.clear(); });
    if (m_prompts.saveFile(dialog))
        saveUnderChosenName(dialog);
}

FileDialogState& DocumentCommands::prepareSaveDialog() {
    FileDialogState& dialog = m_dialogs.save;
    dialog.filterIndex = DialogFilter::save().positionOf(DocumentFormats::Kind::QuestionFile);
    // The dialog is shared with the project commands: the documents' extensions hold while a
    // document is saved.
    dialog.suffixes = DialogFilter::save().documentSuffixes();
    dialog.fileName =
        m_document.suggestedName().isEmpty() ? m_document.fileName() : m_document.suggestedName();
    // The text of a Word document is offered to be kept as a question file beside it.
    if (DocumentFormats::is(dialog.fileName, DocumentFormats::Kind::Word))
        dialog.fileName = FileNames::withExtension(
            dialog.fileName, QString(DocumentFormats::editorFormat().extension));
    return dialog;
}

bool DocumentCommands::saveUnderChosenName(const FileDialogState& dialog) {
    // A name typed without an extension takes that of the file type chosen in the dialog.
    const QString& chosen = dialog.fileName;
    const QString name = FileNames::hasExtension(chosen)
                             ? chosen
                             : chosen + DialogFilter::save().documentExtension(dialog.filterIndex);
    const DocumentFormats::Format& format = DocumentFormats::documentFormatOf(name);
    if (!format.writer) {
        m_prompts.message(DocumentFormats::unwritable(format));
        return false;
    }
    const QString previous = m_document.fileName();
    m_document.save(name);
    m_document.setFileName(name);
    m_document.setModified(false);
    if (DocumentFormats::is(name, DocumentFormats::Kind::Word))
        m_wordChosen = name;
    // The project lists the file its questions are kept in now, not the Word document.
    if (m_project && DocumentFormats::is(previous, DocumentFormats::Kind::Word) && name != previous)
        m_project->fileReplaced(previous, name);
    return true;
}

void DocumentCommands::close() {
    maybeSave();
    m_document.setFileName(Document::untitledName());
    m_document.clear();
    m_document.setModified(false);
    if (m_project)
        m_project->filesChanged();
}

} // namespace Quorvandel
