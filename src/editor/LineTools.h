#pragma once

#include "editor/LineNumbering.h"

#include <QObject>

#include <functional>

class QTextEdit;

namespace Quorvandel {

struct EditorActions;

// The question-line tools of the main editor: automatic numbering (its switch, and Enter
// numbering the new line while it is on) and the new-page command. Neither touches the
// clipboard.
class LineTools : public QObject {
    Q_OBJECT

public:
    // `hidesPageMark` says whether the project writes its page marks in white.
    LineTools(const EditorActions& actions, QTextEdit* editor, std::function<bool()> hidesPageMark,
              QObject* parent = nullptr);

    LineNumbering& numbering() { return m_numbering; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchNumbering();
    void showNumberingState(bool on);
    void insertPageBreak();

    const EditorActions& m_actions;
    QTextEdit* m_editor;
    std::function<bool()> m_hidesPageMark;
    LineNumbering m_numbering;
};

} // namespace Quorvandel
