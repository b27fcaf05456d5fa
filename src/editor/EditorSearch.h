#pragma once

#include <QObject>
#include <QPointer>

class QTextEdit;

namespace Quorvandel {

class FindReplaceCommand;
class FindReplaceDialog;

// The find and replace command on an editor: one dialog, made at first use, that stays open
// beside the editor while the user works, and the repetition of the last search without it.
class EditorSearch : public QObject {
    Q_OBJECT

public:
    EditorSearch(QTextEdit& editor, FindReplaceCommand& command, QWidget* window);

    // Shows the dialog in front, ready for the find text.
    void showDialog();
    // Repeats the last search, with what the dialog shows when it is open; when nothing has been
    // searched for yet, the dialog asks what to find.
    void findNext();

    FindReplaceDialog* dialog() const;

private:
    QTextEdit& m_editor;
    FindReplaceCommand& m_command;
    QWidget* m_window;
    QPointer<FindReplaceDialog> m_dialog;
};

} // namespace Quorvandel
