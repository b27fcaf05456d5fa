#pragma once

#include "platform/Prompts.h"

class QWidget;

namespace Quorvandel {

// The prompts as the user sees them: message boxes, input boxes and file dialogs over a window.
class QtPrompts : public Prompts {
public:
    // errorTitle is the title of the error box (the application title).
    QtPrompts(QWidget* parent, QString errorTitle);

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

private:
    bool runFileDialog(FileDialogState& dialog, bool save);

    QWidget* m_parent;
    QString m_errorTitle;
};

} // namespace Quorvandel
