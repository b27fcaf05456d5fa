#include "app/Workspace.h"

#include "platform/Command.h"
#include "platform/Prompts.h"
#include "platform/UserError.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentFormats.h"

#include <QFileInfo>

namespace Quorvandel {

Workspace::Workspace(const Setup& setup, Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_prompts(prompts)
    , m_appDir(setup.appDir)
    , m_commandLineFile(setup.commandLineFile)
    , m_project(m_appDir)
    , m_template(m_templateDocument)
    , m_documentCommands(m_document, m_dialogs, m_prompts)
    , m_projectCommands(m_project, m_document, m_documentCommands, m_dialogs, m_prompts)
    , m_generation(m_project, m_document, m_documentCommands, m_template)
    , m_search(*m_document.textDocument(), m_prompts)
    , m_options(m_project, m_template, m_prompts, m_appDir) {
    DocumentDefaults::apply(m_templateDocument);
    m_settings.setProgramFolder(m_appDir);
    m_documentCommands.setProject(&m_projectCommands);
    connect(&m_project, &ProjectModel::fileNameChanged, this,
            [this](const QString& name) { m_settings.setLastProject(name); });
    // The list highlights the file the editor holds, and nothing while it holds no file.
    connect(&m_document, &Document::fileNameChanged, this, [this] {
        m_project.setOpenFile(m_document.standsForFile() ? m_document.fileName() : QString());
    });
    // The template is prepared again for the next project.
    connect(&m_projectCommands, &ProjectCommands::projectClosed, this,
            [this] { m_template.setReady(false); });
    connect(&m_projectCommands, &ProjectCommands::listEmptied, this, &Workspace::startAfresh);
    startAfresh();
}

bool Workspace::command(const std::function<void()>& handler) {
    return runCommand(m_prompts, handler);
}

void Workspace::startAfresh() {
    m_dialogs.setFolder(m_appDir + QStringLiteral("InputFile"));
    m_document.setFileName(Document::untitledName());
    m_project.setModified(false);
    Q_EMIT startedAfresh();
}

void Workspace::start() {
    m_settings.resetPrintSettings();
    command([this] { m_settings.readFile(settingsFile()); });
    command([this] { m_moreSettings.read(settingsFile()); });
    const QString last = m_settings.lastProject();
    m_settings.setLastProject(m_project.fileName());
    if (m_settings.reloadsLastProject() && !last.isEmpty() && QFileInfo::exists(last))
        command([this, last] { m_projectCommands.load(last); });
    // The file named on the command line comes after the start-up project, so that it joins
    // that project.
    if (!m_commandLineFile.isEmpty())
        command([this] { openByExtension(m_commandLineFile); });
    m_document.setModified(false);
}

void Workspace::openByExtension(const QString& path) {
    const DocumentFormats::Format* format = DocumentFormats::named(path);
    if (!format)
        return;
    if (format->opensFromCommandLine) {
        // A handed-over file does not replace unsaved work without asking.
        m_documentCommands.maybeSave();
        if (m_projectCommands.admits(path))
            m_documentCommands.openIntoProject(path);
    } else if (format->kind == DocumentFormats::Kind::Project) {
        m_projectCommands.maybeSave();
        m_documentCommands.maybeSave();
        m_projectCommands.load(path);
    }
}

bool Workspace::mayClose() {
    warnOfUnstorableLastProject();
    command([this] { m_settings.writeFile(settingsFile()); });
    command([this] { m_moreSettings.write(settingsFile()); });
    return command([this] {
        m_documentCommands.maybeSave();
        m_projectCommands.maybeSave();
    });
}

void Workspace::warnOfUnstorableLastProject() {
    const QString project = m_settings.lastProject();
    if (!m_settings.reloadsLastProject() || m_settings.lastProjectStorable() ||
        project == m_warnedOfProject)
        return;
    m_warnedOfProject = project;
    m_prompts.message(QStringLiteral("Проект «%1» не откроется сам при следующем запуске: его "
                                     "путь не помещается в файл настроек. Откройте его командой "
                                     "«Открыть проект».")
                          .arg(shownPath(project)));
}

} // namespace Quorvandel
