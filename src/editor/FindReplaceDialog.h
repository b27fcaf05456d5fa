#pragma once

#include "editor/FindReplaceCommand.h"
#include "editor/SearchSettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace Quorvandel {

// The find and replace dialog: the find text and the replacement, the whole-word and case
// switches, the direction and where to start. It stays open beside the editor while the user
// works, as in every editor: each of its four buttons carries out its action on the editor's
// selection at once, with what the dialog shows. "Найти" is the default button (Enter), Esc and
// "Закрыть" close it. The command keeps what it showed for the next use.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    FindReplaceDialog(FindReplaceCommand& command, QTextEdit& editor, QWidget* parent = nullptr);

    // Shows the dialog with the command's settings, in front, the find text ready for typing.
    void present();
    // The command's settings take what the dialog shows (and where it stands).
    void keepSettings();
    // Carries out the action on the editor as its button does.
    void carryOut(SearchAction action);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* actionButton(const char* name, SearchAction action);
    void showCaptions();
    void showSettings();
    void placeOnScreen();

    FindReplaceCommand& m_command;
    QTextEdit& m_editor;
    SearchLanguage m_language;
    QLabel* m_findLabel;
    QLabel* m_replaceLabel;
    QLineEdit* m_findText;
    QLineEdit* m_replaceText;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QGroupBox* m_directionBox;
    QGroupBox* m_startBox;
    QRadioButton* m_forward;
    QRadioButton* m_backward;
    QRadioButton* m_fromCaret;
    QRadioButton* m_fromStart;
    QPushButton* m_find;
    QPushButton* m_findAll;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
    QPushButton* m_close;
};

} // namespace Quorvandel
