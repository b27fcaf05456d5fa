#pragma once

#include <QDialog>
#include <QFont>

class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace Quorvandel {

// "Таблица символов": a tool window beside the main window that lists the codes 0x61 to 0xFF of
// a font, shows the chosen one enlarged and inserts it into the editor, one character after
// another while the window stays open. Closing only hides it; it keeps its font and list.
class SymbolTableWindow : public QDialog {
    Q_OBJECT

public:
    explicit SymbolTableWindow(QTextEdit* editor, QWidget* parent = nullptr);

    QString face() const { return m_face; }
    int charset() const;
    int pointSize() const;
    // The code of the chosen item; 0 when none is chosen.
    int chosenCode() const;

    // Puts the chosen character into the editor in place of its selection.
    void insertChosen();
    // Undoes the editor's last action, once a character was inserted since the window showed.
    void undoInEditor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList(const QString& face);
    void showItems();
    void showPreview();
    void refreshButtons();
    QFont listFont() const;

    QTextEdit* m_editor;
    QString m_face;
    QFontComboBox* m_fontBox;
    QSpinBox* m_size;
    QSpinBox* m_charset;
    QListWidget* m_list;
    QLabel* m_preview;
    QPushButton* m_insert;
    QPushButton* m_undo;
    QPushButton* m_close;
    bool m_inserted = false;
};

} // namespace Quorvandel
