#pragma once

#include "generator/ProgressWindow.h"
#include "generator/RunObserver.h"

#include <QPointer>

#include <memory>

class QTextEdit;
class QWidget;

namespace Quorvandel {

class OverrideCursor;
class PanelStatusBar;
class Prompts;
class ScrollingStrip;

// How the window shows a run: the progress window, the waiting strip, the busy animation over the
// editor and the hourglass while it works; its messages in message boxes; at its end the counts
// in the editor's status bar and the input focus in the editor, its caret at the start.
class RunDisplay : public RunObserver {
public:
    struct Widgets {
        QWidget* window;           // owns the progress window while it is shown
        ScrollingStrip* strip;     // waitingStrip
        QWidget* animation;        // busyAnimation
        PanelStatusBar* statusBar; // editorStatusBar of the editor
        QTextEdit* editor;         // editor
    };

    RunDisplay(const Widgets& widgets, Prompts& prompts);
    ~RunDisplay() override;

    void progressStarted() override;
    void ticketBegun(int percent) override;
    void progressEnded() override;
    void message(const QString& text) override;
    void finished(const RunSummary& summary) override;

    // The progress window while it is shown.
    ProgressWindow* progressWindow() const { return m_progress; }

private:
    Widgets m_w;
    Prompts& m_prompts;
    QPointer<ProgressWindow> m_progress;
    std::unique_ptr<OverrideCursor> m_cursor;
};

} // namespace Quorvandel
