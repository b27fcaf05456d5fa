#include "generator/RunDisplay.h"

#include "generator/ProgressWindow.h"
#include "generator/TicketRun.h"
#include "platform/OverrideCursor.h"
#include "platform/PanelStatusBar.h"
#include "platform/Prompts.h"
#include "platform/ScrollingStrip.h"

#include <QTextEdit>

namespace Quorvandel {

RunDisplay::RunDisplay(const Widgets& widgets, Prompts& prompts)
    : m_w(widgets)
    , m_prompts(prompts) {}

RunDisplay::~RunDisplay() {
    // A run that ended by an exception before closing its display leaves nothing behind.
    progressEnded();
}

void RunDisplay::progressStarted() {
    m_progress = new ProgressWindow(m_w.window);
    m_progress->show();
    m_progress->repaint();
    m_w.strip->setActive(true);
    m_w.strip->setText(TicketRun::waitingText());
    m_w.animation->show();
    m_cursor = std::make_unique<OverrideCursor>();
}

void RunDisplay::ticketBegun(int percent) {
    if (m_progress)
        m_progress->setPercent(percent);
}

void RunDisplay::progressEnded() {
    delete m_progress;
    m_w.strip->setActive(false);
    m_w.animation->hide();
    m_cursor.reset();
}

void RunDisplay::message(const QString& text) {
    m_prompts.message(text);
}

void RunDisplay::finished(const RunSummary& summary) {
    // The hint of the run's button, shown when it was pressed and again when the progress
    // window gives the pointer back, would hide the counts until the pointer moved.
    m_w.statusBar->showPanelsUntilPointerMoves();
    m_w.statusBar->setPanelText(1,
                                RunStatus::ticketsText(summary) + RunStatus::totalsText(summary));
    QString questions = RunStatus::questionsText(summary);
    // A run that avoided earlier runs tells how many of their questions it gave all the same.
    if (summary.repeats >= 0)
        questions += QStringLiteral(", повторов %1").arg(summary.repeats);
    m_w.statusBar->setPanelText(2, questions);
    QTextCursor start = m_w.editor->textCursor();
    start.setPosition(0);
    m_w.editor->setTextCursor(start);
    m_w.editor->setFocus();
}

} // namespace Quorvandel
