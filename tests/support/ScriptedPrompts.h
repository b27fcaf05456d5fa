#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Quorvandel {

// Prompts for the tests: every text shown is recorded ("kind: text"), every answer comes from a
// queue the test fills beforehand. A prompt with no answer queued is recorded in `unexpected` and
// answered with Cancel / No / nothing, so a test sees the surprise instead of hanging.
class ScriptedPrompts : public Prompts {
public:
    // What the user will answer, in order.
    QList<Answer> confirmAnswers;
    QList<bool> askAnswers;
    QList<std::optional<QString>> inputAnswers;
    // A full path confirms the dialog, nothing cancels it; a filter index above 0 is the filter
    // the user picked in it.
    struct FileAnswer {
        std::optional<QString> path;
        int filterIndex = 0;
    };
    QList<FileAnswer> fileAnswers;
    // The font the user confirms in the font dialog; nothing cancels it.
    QList<std::optional<QFont>> fontAnswers;

    // What the program showed, in order: "confirm: …", "ask: …", "inform: …", "message: …",
    // "error: …", "input: caption|prompt|value", "open: …", "save: …" (a dialog is shown as
    // "folder|filter index|file name"), "font: family|points".
    QStringList shown;
    QStringList unexpected;
    // The dialog states as they were when each file dialog was shown.
    QList<FileDialogState> dialogs;
    // Runs once, while the next prompt is shown (as a user's or the system's doing would).
    std::function<void()> whileShowing;

    bool isShowing() const override { return m_showing; }

    Answer confirm(const QString& text) override;
    bool ask(const QString& text) override;
    void inform(const QString& text) override;
    void message(const QString& text) override;
    void error(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& value) override;
    bool openFile(FileDialogState& dialog) override;
    bool saveFile(FileDialogState& dialog) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

    void answerFile(const QString& path, int filterIndex = 0) {
        fileAnswers.append({path, filterIndex});
    }
    void cancelFile() { fileAnswers.append({std::nullopt, 0}); }
    // Clears what was shown (the answers left stay queued).
    void forgetShown() {
        shown.clear();
        dialogs.clear();
    }

private:
    void show(const QString& line);
    bool fileDialog(const char* kind, FileDialogState& dialog);

    bool m_showing = false;
};

} // namespace Quorvandel
