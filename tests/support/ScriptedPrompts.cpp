#include "support/ScriptedPrompts.h"

#include <utility>

namespace Quorvandel {

void ScriptedPrompts::show(const QString& line) {
    shown << line;
    if (!whileShowing)
        return;
    const std::function<void()> happening = std::exchange(whileShowing, {});
    m_showing = true;
    happening();
    m_showing = false;
}

Prompts::Answer ScriptedPrompts::confirm(const QString& text) {
    show(QStringLiteral("confirm: ") + text);
    if (confirmAnswers.isEmpty()) {
        unexpected << shown.constLast();
        return Answer::Cancel;
    }
    return confirmAnswers.takeFirst();
}

bool ScriptedPrompts::ask(const QString& text) {
    show(QStringLiteral("ask: ") + text);
    if (askAnswers.isEmpty()) {
        unexpected << shown.constLast();
        return false;
    }
    return askAnswers.takeFirst();
}

void ScriptedPrompts::inform(const QString& text) {
    show(QStringLiteral("inform: ") + text);
}

void ScriptedPrompts::message(const QString& text) {
    show(QStringLiteral("message: ") + text);
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont& initial) {
    show(QStringLiteral("font: %1|%2").arg(initial.family()).arg(initial.pointSizeF()));
    if (fontAnswers.isEmpty()) {
        unexpected << shown.constLast();
        return std::nullopt;
    }
    return fontAnswers.takeFirst();
}

void ScriptedPrompts::error(const QString& text) {
    show(QStringLiteral("error: ") + text);
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& prompt,
                                              const QString& value) {
    show(QStringLiteral("input: %1|%2|%3").arg(caption, prompt, value));
    if (inputAnswers.isEmpty()) {
        unexpected << shown.constLast();
        return std::nullopt;
    }
    return inputAnswers.takeFirst();
}

bool ScriptedPrompts::openFile(FileDialogState& dialog) {
    return fileDialog("open", dialog);
}

bool ScriptedPrompts::saveFile(FileDialogState& dialog) {
    return fileDialog("save", dialog);
}

bool ScriptedPrompts::fileDialog(const char* kind, FileDialogState& dialog) {
    dialogs << dialog;
    show(QStringLiteral("%1: %2|%3|%4")
             .arg(QLatin1String(kind), dialog.initialDir)
             .arg(dialog.filterIndex)
             .arg(dialog.fileName));
    if (fileAnswers.isEmpty()) {
        unexpected << shown.constLast();
        return false;
    }
    const FileAnswer answer = fileAnswers.takeFirst();
    if (!answer.path)
        return false;
    dialog.fileName = *answer.path;
    if (answer.filterIndex > 0)
        dialog.filterIndex = answer.filterIndex;
    return true;
}

} // namespace Quorvandel
