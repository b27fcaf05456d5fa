#include "options/ProjectOptions.h"

#include "options/ProjectName.h"
#include "options/TemplateLines.h"
#include "platform/Command.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/RussianNumbers.h"
#include "project/ProjectModel.h"
#include "text/DocumentIo.h"
#include "text/QuestionFile.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace {

bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool sameParagraphs(const ParagraphSettings& a, const ParagraphSettings& b) {
    return a.firstIndent == b.firstIndent && a.leftIndent == b.leftIndent &&
           a.rightIndent == b.rightIndent && a.spaceBefore == b.spaceBefore &&
           a.spaceAfter == b.spaceAfter && a.lineSpacing == b.lineSpacing;
}

// Whether a change touches what the template preview shows.
bool changesPreview(const ProjectOptions::Values& a, const ProjectOptions::Values& b) {
    return a.captionAlignment != b.captionAlignment || a.titleAlignment != b.titleAlignment ||
           a.signatureAlignment != b.signatureAlignment ||
           !sameParagraphs(a.paragraphs, b.paragraphs);
}

} // namespace

ProjectOptions::ProjectOptions(ProjectModel& project, TicketTemplate& ticketTemplate,
                               Prompts& prompts, QString appDir, QObject* parent)
    : QObject(parent)
    , m_project(project)
    , m_template(ticketTemplate)
    , m_prompts(prompts)
    , m_appDir(std::move(appDir)) {
    m_templateDialog.initialDir = m_appDir + QStringLiteral("ShablonFile");
    m_templateDialog.filter = templateFilter();
    m_templateDialog.filterIndex = 2;
}

QString ProjectOptions::templateFilter() {
    return QStringLiteral("Текстовые файлы (*.txt)|*.txt|Файлы шаблонов (*.hbl)|*.hbl");
}

TicketCounts ProjectOptions::counts() const {
    return {m_values.tickets, m_ticketMaximum, m_values.questions, m_questionMaximum};
}

void ProjectOptions::keepInRange(Values& v) const {
    const auto within = [](int& value, int low, int high) {
        value = std::clamp(value, low, high);
    };
    within(v.tickets, 1, m_ticketMaximum);
    within(v.questions, 1, m_questionMaximum);
    within(v.captionAlignment, 0, kMaxAlignment);
    within(v.titleAlignment, 0, kMaxAlignment);
    within(v.signatureAlignment, 0, kMaxAlignment);
    within(v.ticketsPerPage, 0, kMaxTicketsPerPage);
    within(v.fontSize, kMinFontSize, kMaxFontSize);
    const int kMax = ParagraphSettings::maxPoints();
    ParagraphSettings& p = v.paragraphs;
    for (int* indent : {&p.firstIndent, &p.leftIndent, &p.rightIndent})
        within(*indent, -kMax, kMax);
    for (int* spacing : {&p.spaceBefore, &p.spaceAfter, &p.lineSpacing})
        within(*spacing, 0, kMax);
}

void ProjectOptions::edit(const std::function<void(Values&)>& change) {
    const Values before = m_values;
    change(m_values);
    keepInRange(m_values);
    // The counts change nothing else: the template and its edits stay as they are.
    if (before.hidesPageMark != m_values.hidesPageMark)
        m_template.showPageMarkPreview(!m_values.hidesPageMark, m_values.signatureAlignment);
    if (changesPreview(before, m_values))
        applyPreview();
    Q_EMIT changed();
}

void ProjectOptions::applyPreview() {
    TemplateView view;
    view.captionAlignment = m_values.captionAlignment;
    view.titleAlignment = m_values.titleAlignment;
    view.signatureAlignment = m_values.signatureAlignment;
    view.paragraphs = m_values.paragraphs;
    m_template.applyPreviewFormats(view);
}

void ProjectOptions::rewriteCaption(TicketTemplate::CaptionSource source) {
    m_template.rewriteCaptionLine(m_values.caption, source, m_values.captionAlignment,
                                  m_project.record().caption());
}

void ProjectOptions::pickCaption(int preset) {
    const QStringList& presets = TemplateLines::captionPresets();
    if (preset < 0 || preset >= presets.size())
        return;
    m_values.caption = presets.at(preset);
    rewriteCaption(TicketTemplate::CaptionSource::FromPreset);
    Q_EMIT changed();
}

void ProjectOptions::typeCaption(const QString& text) {
    if (text == m_values.caption)
        return;
    m_values.caption = text;
    rewriteCaption(TicketTemplate::CaptionSource::Typed);
    Q_EMIT changed();
}

void ProjectOptions::setCaptionBoxFocused(bool focused) {
    if (focused == m_captionBoxFocused)
        return;
    m_captionBoxFocused = focused;
    QTextDocument& document = m_template.document();
    // What the caption box rewrites is no edit of the template's own: leaving the box, the
    // template counts as modified exactly when it did before.
    if (focused)
        m_modifiedBeforeCaptionBox = document.isModified();
    else
        document.setModified(m_modifiedBeforeCaptionBox);
}

void ProjectOptions::caretRestsOnLine(int line) {
    if (m_captionBoxFocused)
        return;
    const QString caption = m_template.captionAtLine(line);
    if (caption.isNull() || caption == m_values.caption)
        return;
    m_values.caption = caption;
    Q_EMIT changed();
}

QString ProjectOptions::windowTitle() const {
    return m_shown ? QStringLiteral("Проект - ") + m_values.projectName : QStringLiteral("ПРОЕКТ");
}

bool ProjectOptions::optimumEnabled() const {
    return m_project.currentRow() >= 0;
}

bool ProjectOptions::projectHasFiles() const {
    return m_project.fileCount() > 0;
}

bool ProjectOptions::maximumEnabled() const {
    return optimumEnabled() && !m_values.oneFile;
}

bool ProjectOptions::acceptEnabled() const {
    return projectHasFiles() && !m_values.caption.trimmed().isEmpty();
}

QString ProjectOptions::unusedFilesNote() const {
    const int files = m_project.fileCount();
    QStringList unused;
    if (m_values.oneFile) {
        const int source = m_project.currentRow();
        if (source < 0 || files < 2)
            return {};
        return QStringLiteral("Вопросы берутся только из файла «%1»; остальные файлы не "
                              "используются")
            .arg(shownPath(ProjectModel::listedName(m_project.filePath(source))));
    }
    for (int file = m_values.questions; file < files; ++file)
        unused << QStringLiteral("«%1»").arg(
            shownPath(ProjectModel::listedName(m_project.filePath(file))));
    if (unused.isEmpty())
        return {};
    return QStringLiteral("%1 %2 не %3: в билете %4")
        .arg(unused.size() == 1 ? QStringLiteral("Файл") : QStringLiteral("Файлы"),
             unused.join(QStringLiteral(", ")),
             unused.size() == 1 ? QStringLiteral("используется") : QStringLiteral("используются"),
             RussianNumbers::questions(m_values.questions));
}

void ProjectOptions::open() {
    readRecord();
    prepareTemplate();
}

void ProjectOptions::readRecord() {
    const ProjectRecord& rec = m_project.record();
    // Each project starts from the boxes' own limits: no maximum of the last project's optimum
    // cuts this project's counts.
    m_ticketMaximum =
        std::clamp(rec.ticketCount(), TicketCounts::kTicketLimit, TicketCounts::kTicketCap);
    m_questionMaximum = TicketCounts::kQuestionLimit;
    Values v;
    v.tickets = rec.ticketCount();
    v.questions = rec.questionsPerTicket();
    v.caption = rec.caption();
    v.captionAlignment = rec.captionAlignment();
    v.oneFile = rec.drawMode() != ProjectRecord::DrawMode::SeveralFiles;
    v.paragraphs = ParagraphSettings::of(rec);
    v.repeatsForbidden = rec.repeatsForbidden();
    v.balancesTickets = m_project.extras().balancesTickets();
    v.usesTemplate = rec.usesTemplate();
    v.ticketsPerPage = rec.ticketsPerPage();
    v.hidesPageMark = rec.hidesPageMark();
    v.signatureAlignment = rec.signatureAlignment();
    v.titleAlignment = rec.titleAlignment();
    v.fontName = rec.fontName();
    v.fontSize = rec.fontSize();
    v.projectName = m_values.projectName;
    keepInRange(v);
    m_values = v;
    m_templatePath = rec.templatePath();
    m_captionBoxFocused = false;
    Q_EMIT recordRead();
    Q_EMIT changed();
}

void ProjectOptions::prepareTemplate() {
    m_shown = true;
    m_values.projectName = ProjectName::of(m_project.fileName());
    m_shownName = m_values.projectName;
    m_templateLabel = fileExists(m_templatePath) ? TicketTemplate::labelFor(m_templatePath)
                                                 : TicketTemplate::missingFileText(m_templatePath);
    // The template is prepared from what the controls hold, as the record would hold it.
    ProjectRecord rec = m_project.record();
    storeInto(rec);
    // Also when preparing fails, the editor keeps what it held; Cancel comes back to that.
    const auto takeSnapshot = qScopeGuard([this] {
        m_shownTemplate = m_template.snapshot();
        Q_EMIT changed();
    });
    m_template.prepare(rec);
}

int ProjectOptions::countQuestionsIn(int file) const {
    const QString path = m_project.filePath(file);
    if (!fileExists(path))
        throw IoError(IoError::FileNotFound);
    return QuestionFile::countInFile(path);
}

void ProjectOptions::setOptimumCounts() {
    OptimumInput input;
    input.repeatsForbidden = m_values.repeatsForbidden;
    input.oneFile = m_values.oneFile;
    input.fileCount = m_project.fileCount();
    input.selectedFile = m_project.currentRow();
    input.questionsIn = [this](int file) {
        return countQuestionsIn(file);
    };
    const OptimumResult result = optimumCounts(counts(), input);
    if (result.emptyFile >= 0) {
        m_prompts.message(
            QStringLiteral("В файле «%1» нет вопросов. Количество билетов и "
                           "вопросов не изменено")
                .arg(shownPath(ProjectModel::listedName(m_project.filePath(result.emptyFile)))));
        return;
    }
    m_ticketMaximum = result.counts.ticketMaximum;
    m_questionMaximum = result.counts.questionMaximum;
    m_values.tickets = result.counts.tickets;
    m_values.questions = result.counts.questions;
    keepInRange(m_values);
    Q_EMIT changed();
}

void ProjectOptions::setMaximumCounts() {
    edit([this](Values& v) { v.questions = m_project.fileCount(); });
    setOptimumCounts();
}

void ProjectOptions::storeInto(ProjectRecord& rec) const {
    const Values& v = m_values;
    rec.setTicketCount(v.tickets);
    rec.setQuestionsPerTicket(v.questions);
    rec.setCaption(v.caption);
    rec.setCaptionAlignment(v.captionAlignment);
    rec.setDrawMode(v.oneFile ? ProjectRecord::DrawMode::OneFile
                              : ProjectRecord::DrawMode::SeveralFiles);
    rec.setLeftIndent(v.paragraphs.leftIndent);
    rec.setRightIndent(v.paragraphs.rightIndent);
    rec.setFirstIndent(v.paragraphs.firstIndent);
    rec.setSpaceBefore(v.paragraphs.spaceBefore);
    rec.setSpaceAfter(v.paragraphs.spaceAfter);
    rec.setLineSpacing(v.paragraphs.lineSpacing);
    rec.setRepeatsForbidden(v.repeatsForbidden);
    rec.setUsesTemplate(v.usesTemplate);
    rec.setTicketsPerPage(v.ticketsPerPage);
    rec.setSignatureAlignment(v.signatureAlignment);
    rec.setTitleAlignment(v.titleAlignment);
    rec.setFontName(v.fontName);
    rec.setFontSize(v.fontSize);
    rec.setHidesPageMark(v.hidesPageMark);
    rec.setTemplatePath(m_templatePath);
}

QString ProjectOptions::captionProblem() const {
    const auto unstorable = [](const QString& what, const QString& text) {
        ProjectRecord probe;
        if (probe.setCaption(text))
            return QString();
        return QStringLiteral("%1 «%2» нельзя сохранить в проекте: в нём есть знаки, которых "
                              "нет в кодировке Windows-1251")
            .arg(what, text);
    };
    if (m_values.caption.trimmed().isEmpty())
        return QStringLiteral("Выберите или введите заголовок билета");
    QString problem = unstorable(QStringLiteral("Заголовок"), m_values.caption);
    if (problem.isEmpty())
        problem = unstorable(QStringLiteral("Шрифт"), m_values.fontName);
    return problem;
}

bool ProjectOptions::confirmProjectName(QString& path) {
    path = m_project.fileName();
    const QString& name = m_values.projectName;
    if (name == m_shownName)
        return true;
    if (const QString problem = ProjectName::problemWith(name); !problem.isEmpty()) {
        m_prompts.message(problem);
        return false;
    }
    path = ProjectName::pathFor(name, m_project.fileName(), m_appDir);
    if (QFileInfo::exists(path) &&
        !m_prompts.ask(QStringLiteral("Проект %1 уже существует. Заменить его при сохранении "
                                      "проекта?")
                           .arg(shownPath(path))))
        return false;
    return true;
}

bool ProjectOptions::accept() {
    if (!projectHasFiles())
        return false;
    if (const QString problem = captionProblem(); !problem.isEmpty()) {
        m_prompts.message(problem);
        return false;
    }
    QString path;
    if (!confirmProjectName(path))
        return false;
    m_project.editOptions([this](ProjectRecord& rec) { storeInto(rec); });
    m_project.editExtras(
        [this](ProjectExtras& extras) { extras.setBalancesTickets(m_values.balancesTickets); });
    m_project.setFileName(path);
    // The save question has the last word on the template's flag.
    m_captionBoxFocused = false;
    runCommand(m_prompts, [this] { offerToSaveTemplate(); });
    m_shownTemplate = {};
    return true;
}

void ProjectOptions::cancel() {
    m_captionBoxFocused = false;
    m_template.restore(m_shownTemplate);
    m_shownTemplate = {};
    Q_EMIT changed();
}

void ProjectOptions::offerToSaveTemplate() {
    QTextDocument& document = m_template.document();
    if (!document.isModified())
        return;
    const Prompts::Answer answer = m_prompts.confirm(saveFileQuestion(m_templatePath));
    document.setModified(false);
    if (answer == Prompts::Answer::Yes)
        saveTemplate();
}

void ProjectOptions::saveTemplateTo(const QString& path) {
    DocumentIo::saveAsRtf(path, m_template.document());
}

void ProjectOptions::openTemplate() {
    // A cancelled dialog leaves the teacher's unsaved edits offered for saving.
    const bool opened = m_prompts.openFile(m_templateDialog);
    const bool modified = m_template.document().isModified();
    if (opened) {
        const QString path = m_templateDialog.fileName;
        DocumentIo::loadRichText(path, m_template.document());
        m_templatePath = path;
        m_templateLabel = TicketTemplate::labelFor(path);
    }
    m_template.showPageMarkPreview(!m_values.hidesPageMark, m_values.signatureAlignment);
    applyPreview();
    m_template.document().setModified(opened ? false : modified);
    Q_EMIT changed();
}

void ProjectOptions::saveTemplate() {
    if (fileExists(m_templatePath)) {
        saveTemplateTo(m_templatePath);
        m_template.document().setModified(false);
    } else {
        saveTemplateAs();
    }
}

void ProjectOptions::saveTemplateAs() {
    m_templateDialog.fileName = m_templatePath;
    // A cancelled dialog saves nothing, and the template stays offered for saving.
    if (!m_prompts.saveFile(m_templateDialog))
        return;
    QString path = m_templateDialog.fileName;
    if (!FileNames::hasExtension(path))
        path += QStringLiteral(".hbl");
    saveTemplateTo(path);
    m_templatePath = path;
    m_templateLabel = TicketTemplate::labelFor(path);
    m_template.document().setModified(false);
    Q_EMIT changed();
}

} // namespace Quorvandel
