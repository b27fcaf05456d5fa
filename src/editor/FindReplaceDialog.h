#pragma once

#include "editor/FindReplaceCommand.h"
#include "editor/SearchSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Quorvandel {

// The find and replace dialog: the find text and the replacement, the whole-word and case
// switches, the direction and where to start, and four buttons that each close it with their
// action ("Отмена" closes it with none). No button is the default: Enter and Esc press none.
class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    FindReplaceDialog(const SearchSettings& settings, QWidget* parent = nullptr);

    // The button that closed the dialog; nothing when it was cancelled or closed.
    std::optional<SearchAction> chosenAction() const { return m_action; }
    // The settings it was given, with what the user set in it and where it stands now.
    SearchSettings chosenSettings() const;

    // Shows the dialog over the parent; when a button closed it, the settings take what the
    // user set and the button's action is returned. The settings stay as they were otherwise.
    static std::optional<SearchAction> ask(QWidget* parent, SearchSettings& settings);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* actionButton(SearchCaptions::Entry caption, SearchAction action, const char* name);
    void placeOnScreen();

    SearchSettings m_settings;
    std::optional<SearchAction> m_action;
    QLineEdit* m_findText;
    QLineEdit* m_replaceText;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QRadioButton* m_forward;
    QRadioButton* m_backward;
    QRadioButton* m_fromCaret;
    QRadioButton* m_fromStart;
};

} // namespace Quorvandel
