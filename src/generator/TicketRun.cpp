#include "generator/TicketRun.h"

#include "generator/AvoidedQuestions.h"
#include "generator/DrawPlanner.h"
#include "generator/RunRecord.h"
#include "generator/RunSize.h"
#include "generator/TicketLayout.h"
#include "options/TicketTemplate.h"
#include "project/ParagraphSettings.h"
#include "project/ProjectRecord.h"
#include "text/FormattedLines.h"
#include "text/QuestionFile.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTextDocument>

#include <algorithm>

namespace Quorvandel {

namespace {

// Enough for the dialog's largest sets, even those its optimum rules reach (up to 15 slots of
// the most tickets).
constexpr qint64 kMaxPlacements = qint64(TicketRun::kMaxTickets) * 15;

const DrawPlanner& randomDraw() {
    static const RandomDrawPlanner planner;
    return planner;
}

} // namespace

namespace RunStatus {

QString ticketsText(const RunSummary& summary) {
    return QStringLiteral("Количество билетов ") + QString::number(summary.ticketCounter);
}

QString questionsText(const RunSummary& summary) {
    return QStringLiteral("Количество вопросов ") + QString::number(summary.questionsPerTicket);
}

QString totalsText(const RunSummary& summary) {
    const QList<int>& totals = summary.ticketTotals;
    if (totals.isEmpty())
        return QString();
    const auto [lightest, heaviest] = std::minmax_element(totals.begin(), totals.end());
    return QStringLiteral(", сложность %1–%2 (разброс %3)")
        .arg(*lightest)
        .arg(*heaviest)
        .arg(*heaviest - *lightest);
}

} // namespace RunStatus

QString TicketRun::noFilesText() {
    return QStringLiteral("В проекте нет файлов");
}
QString TicketRun::tooFewFilesText() {
    return QStringLiteral("Количество вопросов > Количество файлов ");
}
QString TicketRun::noFileSelectedText() {
    return QStringLiteral("Не выбран файл вопросов ");
}
QString TicketRun::tooLargeText() {
    return QStringLiteral("Количество билетов или вопросов в проекте больше допустимого");
}
QString TicketRun::noTicketsText() {
    return QStringLiteral("Количество билетов в проекте меньше допустимого");
}
QString TicketRun::damagedModeText() {
    return QStringLiteral("Проект повреждён: неверное значение «Вопросы одним файлом»");
}
QString TicketRun::waitingText() {
    return QStringLiteral("Пожалуйста подождите окончания работы зорвика билетов");
}

TicketRun::TicketRun(const ProjectRecord& rec, const TicketTemplate* ticketTemplate,
                     QTextDocument& document, QuestionLoader loader, RandomSource& random,
                     RunObserver& observer)
    : m_rec(rec)
    , m_template(ticketTemplate)
    , m_document(document)
    , m_loader(std::move(loader))
    , m_random(random)
    , m_observer(observer)
    , m_planner(&randomDraw()) {}

TicketRun::~TicketRun() = default;

TicketRun::QuestionLoader TicketRun::fileLoader(const ProjectRecord& rec) {
    return
        [name = rec.fontName(), size = rec.fontSize()](FormattedLines& lines, const QString& path) {
            return QuestionFile::readQuestions(lines, path, name, size);
        };
}

QString TicketRun::refusalOfCounts(int selectedFile) const {
    if (m_rec.fileCount() == 0)
        return noFilesText();
    // Only a damaged project holds what follows.
    if (m_rec.drawMode() == ProjectRecord::DrawMode::Damaged)
        return damagedModeText();
    if (m_rec.ticketCount() <= 0)
        return noTicketsText();
    if (m_tickets > kMaxTickets || m_slots > kMaxTickets ||
        qint64(m_tickets) * m_slots > kMaxPlacements)
        return tooLargeText();
    if (m_rec.drawMode() == ProjectRecord::DrawMode::SeveralFiles && m_rec.fileCount() < m_slots)
        return tooFewFilesText();
    if (m_rec.drawMode() == ProjectRecord::DrawMode::OneFile &&
        (selectedFile < 0 || selectedFile >= m_rec.fileCount()))
        return noFileSelectedText();
    return {};
}

void TicketRun::execute(int selectedFile) {
    m_counter = 0;
    m_generated = false;
    m_plan = {};
    m_repeats = 0;
    m_totals.clear();
    m_filesFound.clear();
    m_tickets = m_rec.ticketCount();
    // No questions per ticket gives tickets of a head and a foot.
    m_slots = std::max(m_rec.questionsPerTicket(), 0);
    if (const QString refusal = refusalOfCounts(selectedFile); !refusal.isEmpty()) {
        m_observer.message(refusal);
        return;
    }

    m_sources = std::make_unique<RunSources>(m_rec, selectedFile, m_tickets, m_slots, m_loader,
                                             m_record != nullptr || avoids());
    for (int i = 0; i < m_sources->size(); ++i) {
        const RunSources::File& file = m_sources->file(i);
        m_filesFound.push_back({i, file.found, file.count(), file.problem});
    }
    if (const QString failure = m_sources->failure(); !failure.isEmpty()) {
        m_sources.reset();
        m_observer.message(failure);
        return;
    }
    if (m_template && m_rec.usesTemplate()) {
        const QString unusable = m_template->unusableText(m_rec);
        if (!unusable.isEmpty()) {
            m_observer.message(unusable);
            m_template = nullptr;
        }
    }
    const RunSize::Estimate size =
        RunSize::estimate(m_rec, m_template, *m_sources, m_tickets, m_slots, selectedFile);
    if (size.total > RunSize::kLimit) {
        m_sources.reset();
        m_observer.message(RunSize::tooLargeText(size, m_tickets, m_slots));
        return;
    }

    m_observer.progressStarted();
    // The progress display closes and the document is put right also when the run fails.
    const auto closing = qScopeGuard([this] { close(); });
    generate(selectedFile);
}

void TicketRun::generate(int selectedFile) {
    // Thousands of insertions need no undo history, and the former document is gone.
    m_document.setUndoRedoEnabled(false);
    // Redrawing is suspended for the run: a layout has nothing to do while the page has no size.
    // Given its size back at the end, the view lays the new document out as it does one just
    // loaded, visible part first, not change by change.
    m_pageSize = m_document.pageSize();
    m_document.setPageSize(QSizeF(0, 0));
    m_document.clear();
    // One edit for the whole run: views of the document redraw once, at its end, and the cursors
    // the run writes with skip the layout work of every single insertion.
    m_edit = QTextCursor(&m_document);
    m_edit.beginEditBlock();
    m_random.reseed();
    const DrawRules drawRules = rules(selectedFile);
    m_plan = m_planner->plan(drawRules, m_random);
    // The totals are told only where some question drawn carries a weight.
    bool weighed = false;
    QList<int> totals(m_plan.tickets(), 0);
    for (int ticket = 1; ticket <= m_plan.tickets(); ++ticket) {
        for (int slot = 1; slot <= m_plan.slots(); ++slot) {
            const DrawPlan::Pick& pick = m_plan.at(ticket, slot);
            m_repeats += drawRules.isAvoided(pick.file, pick.question) ? 1 : 0;
            const int weight = drawRules.weightOf(pick.file, pick.question);
            weighed = weighed || weight != 1;
            totals[ticket - 1] += weight;
        }
    }
    if (weighed)
        m_totals = totals;
    m_layout = std::make_unique<TicketLayout>(m_document, m_rec, m_template);
    m_generated = true;
    noteFiles();
    writeTickets();
}

DrawRules TicketRun::rules(int selectedFile) const {
    std::vector<qint32> counts;
    counts.reserve(size_t(m_sources->size()));
    for (int i = 0; i < m_sources->size(); ++i)
        counts.push_back(m_sources->file(i).count());
    DrawRules rules = DrawRules::of(m_rec, m_tickets, m_slots, selectedFile, counts);
    // Only files with some weight mark carry their weights.
    rules.weights.resize(size_t(m_sources->size()));
    for (int i = 0; i < m_sources->size(); ++i) {
        const std::vector<QuestionFile::Question>& questions = m_sources->file(i).questions;
        if (std::none_of(questions.begin(), questions.end(),
                         [](const QuestionFile::Question& q) { return q.weight != 1; }))
            continue;
        for (const QuestionFile::Question& question : questions)
            rules.weights[size_t(i)].push_back(quint8(question.weight));
    }
    if (avoids()) {
        rules.avoided.resize(size_t(m_sources->size()));
        for (int i = 0; i < m_sources->size(); ++i) {
            const QString name = QFileInfo(m_rec.file(i)).fileName();
            for (const QString& text : m_sources->file(i).questionTexts)
                rules.avoided[size_t(i)].push_back(m_avoided->contains(name, text));
        }
    }
    return rules;
}

bool TicketRun::avoids() const {
    return m_avoided && !m_avoided->isEmpty();
}

void TicketRun::noteFiles() {
    if (!m_record)
        return;
    QStringList paths;
    for (int i = 0; i < m_rec.fileCount(); ++i)
        paths << m_rec.file(i);
    m_record->setFiles(paths);
    // Every file of the project is in the record, those the run did not draw from too.
    for (int i = 0; i < m_sources->size(); ++i) {
        const RunSources::File& file = m_sources->file(i);
        if (!file.found) {
            m_record->setNote(i, QStringLiteral("не найден"));
            continue;
        }
        if (!file.problem.isEmpty()) {
            m_record->setNote(i, QStringLiteral("не удалось прочитать: ") + file.problem);
            continue;
        }
        m_record->setQuestions(i, file.questionTexts);
        m_record->setNote(i, file.unusedReason);
    }
}

void TicketRun::close() {
    m_observer.progressEnded();
    m_layout.reset();
    m_sources.reset();
    applyParagraphSettings(m_document, ParagraphSettings::of(m_rec));
    if (!m_edit.isNull()) {
        m_edit.endEditBlock();
        m_edit = QTextCursor();
        m_document.setPageSize(m_pageSize);
    }
    m_document.setUndoRedoEnabled(true);
    m_document.setModified(true);
    m_observer.finished({m_counter, m_rec.questionsPerTicket(),
                         m_generated && avoids() ? m_repeats : -1,
                         m_generated ? m_totals : QList<int>()});
}

void TicketRun::writeTickets() {
    for (int ticket = 1; ticket <= m_tickets; ++ticket) {
        m_layout->writeHead(ticket);
        m_observer.ticketBegun(ticket * 100 / m_tickets);
        for (int slot = 1; slot <= m_slots; ++slot) {
            m_counter = ticket;
            writeQuestion(ticket, slot);
        }
        m_layout->writeFoot(ticket);
    }
}

void TicketRun::writeQuestion(int ticket, int slot) {
    const DrawPlan::Pick& pick = m_plan.at(ticket, slot);
    const RunSources::File& file = m_sources->file(pick.file);
    const QuestionFile::Question& question = file.questions[size_t(pick.question)];
    m_layout->questionLine(slot, *file.lines, question);
    if (m_record) {
        const QString& text = file.questionTexts[pick.question];
        const bool repeated =
            avoids() && m_avoided->contains(QFileInfo(m_rec.file(pick.file)).fileName(), text);
        m_record->place(
            {ticket, slot, pick.file, pick.question + 1, text, question.weight, repeated});
    }
}

} // namespace Quorvandel
