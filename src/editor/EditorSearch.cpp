#include "editor/EditorSearch.h"

#include "editor/FindReplaceCommand.h"
#include "editor/FindReplaceDialog.h"

#include <QTextEdit>

namespace Quorvandel {

EditorSearch::EditorSearch(QTextEdit& editor, FindReplaceCommand& command, QWidget* window)
    : QObject(window)
    , m_editor(editor)
    , m_command(command)
    , m_window(window) {}

FindReplaceDialog* EditorSearch::dialog() const {
    return m_dialog;
}

void EditorSearch::showDialog() {
    if (!m_dialog)
        m_dialog = new FindReplaceDialog(m_command, m_editor, m_window);
    m_dialog->present();
}

void EditorSearch::findNext() {
    if (m_dialog && m_dialog->isVisible())
        m_dialog->keepSettings();
    if (m_command.settings().findText.isEmpty()) {
        showDialog();
        return;
    }
    m_editor.setTextCursor(m_command.run(SearchAction::Find, m_editor.textCursor()));
    m_editor.ensureCursorVisible();
}

} // namespace Quorvandel
