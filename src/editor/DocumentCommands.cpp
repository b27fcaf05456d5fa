#include "editor/DocumentCommands.h"

#include "editor/Document.h"
#include "editor/DocumentProject.h"
#include "editor/FileDialogs.h"
#include "platform/Command.h"
#include "platform/FileNames.h"
#include "platform/Prompts.h"

#include <QFileInfo>

namespace Quorvandel {

DocumentCommands::DocumentCommands(Document& document, FileDialogs& dialogs, Prompts& prompts)
    : m_document(document)
    , m_dialogs(dialogs)
    , m_prompts(prompts) {}

void DocumentCommands::maybeSave() {
    if (!m_document.isModified())
        return;
    offerToSave(m_prompts,
                QStringLiteral("Сохранить изменения в файле %1?").arg(m_document.fileName()),
                [this] { return save(); });
}

void DocumentCommands::open() {
    if (m_prompts.openFile(m_dialogs.open))
        openChosen(m_dialogs.open.fileName);
}

void DocumentCommands::openChosen(const QString& path) {
    maybeSave();
    if (FileNames::hasExtension(path, QLatin1StringView(".kvb")))
        return;
    if (m_project && !m_project->admitsAnotherFile())
        return;
    openIntoProject(path);
}

void DocumentCommands::openIntoProject(const QString& path) {
    m_document.load(path);
    m_document.setFileName(path);
    if (m_project)
        m_project->enterFile(path);
    m_document.setModified(false);
}

void DocumentCommands::showFile(const QString& path) {
    if (QFileInfo::exists(path)) {
        m_document.load(path);
        m_document.setModified(false);
        return;
    }
    if (!m_prompts.ask(QStringLiteral("Файл %1 не существует. Создать?").arg(path)))
        return;
    m_document.save(path);
    m_document.setModified(false);
    m_prompts.inform(QStringLiteral("Выполнено"));
}

bool DocumentCommands::save() {
    FileDialogState& dialog = m_dialogs.save;
    dialog.filterIndex = SaveFilter::QuestionFiles;
    dialog.fileName = m_document.fileName();
    bool written = false;
    if (FileNames::hasExtension(m_document.fileName())) {
        m_document.save(m_document.fileName());
        m_document.setModified(false);
        written = true;
    } else if (m_prompts.saveFile(dialog)) {
        saveUnderChosenName(dialog.fileName);
        written = true;
    }
    if (m_project)
        m_project->filesChanged();
    return written;
}

void DocumentCommands::saveAs() {
    FileDialogState& dialog = m_dialogs.save;
    dialog.filterIndex = SaveFilter::QuestionFiles;
    dialog.fileName = m_document.fileName();
    if (m_prompts.saveFile(dialog))
        saveUnderChosenName(dialog.fileName);
}

void DocumentCommands::saveUnderChosenName(const QString& chosen) {
    const QString name = FileNames::hasExtension(chosen) ? chosen : chosen + QStringLiteral(".vop");
    m_document.save(name);
    m_document.setFileName(name);
    m_document.setModified(false);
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
