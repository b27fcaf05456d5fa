#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QFontComboBox;
class QSpinBox;
class QTextCharFormat;

namespace Quorvandel {

class CurrentText;
class Prompts;
struct EditorActions;

// Character and paragraph formatting of the main editor: the commands act on its current text
// (CurrentText), and after every change of its selection the format tool bar shows the look of
// the text at the caret. Filling the tool bar never writes into the text.
//
// While another editor takes the formatting commands (the options dialog's template editor, see
// actOn()), bold, italic, underline and the font dialog act on that editor's current text, the
// main editor's buttons keep their state, and the page-mark insertion, which belongs to the main
// document, is disabled.
class FormattingControls : public QObject {
    Q_OBJECT

public:
    struct Fields {
        QSpinBox* size;
        QFontComboBox* name;
        QComboBox* colour;
    };

    FormattingControls(const EditorActions& actions, QTextEdit* editor, const Fields& fields,
                       Prompts& prompts, QObject* parent = nullptr);

    // Bold, italic, underline and the font dialog act on `other` from now on (the pop-up menu
    // is shared), and the page mark cannot be inserted; null gives them back to the main editor,
    // as the editor's going away does.
    void actOn(QTextEdit* other);
    QTextEdit* otherEditor() const { return m_other; }

    // Shows the look of the text at the main editor's caret in the actions and fields.
    void synchronise();

    // The standard colours the colour field offers, in its order, with their names.
    static QList<std::pair<QColor, QString>> colours();

private:
    void connectCommands();
    // The editor the character commands act on now.
    QTextEdit* characterTarget() const;
    // Runs `change` on the current text of `editor` and puts its cursor back (the typing format
    // travels with it).
    void changeText(QTextEdit* editor, const std::function<void(CurrentText&)>& change);
    void mergeIntoMain(const QTextCharFormat& change);
    void toggleStyle(QAction* action, bool checked,
                     const std::function<bool(const QTextCharFormat&)>& isSet,
                     const std::function<void(QTextCharFormat&, bool)>& set);
    void setScript(bool checked, int alignment);
    void align(Qt::Alignment alignment);
    void chooseFont();
    void editParagraph();
    void applySize(int points);
    void applyName(const QString& name);
    void applyColour(int index);
    void showColour(const QColor& colour);

    const EditorActions& m_actions;
    QTextEdit* m_editor;
    Fields m_fields;
    Prompts& m_prompts;
    QPointer<QTextEdit> m_other;
    bool m_actingElsewhere = false;
    bool m_newPageWasEnabled = true;
    bool m_synchronising = false;
    bool m_synchronisePending = false;
};

} // namespace Quorvandel
