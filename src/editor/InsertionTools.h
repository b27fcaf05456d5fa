#pragma once

#include "editor/KeyboardLayout.h"
#include "platform/Prompts.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTextEdit;
class QWidget;

namespace Quorvandel {

struct EditorActions;
class SymbolTableWindow;

// What the main editor offers besides typing: the symbol table and pictures put into the text
// (never through the user's clipboard), the system's calculator and the editors' own keyboard
// layout.
class InsertionTools : public QObject {
    Q_OBJECT

public:
    InsertionTools(const EditorActions& actions, QTextEdit* editor, Prompts& prompts,
                   QWidget* window);

    // Shows the symbol table beside the window; made at first use and kept from then on.
    void showSymbolTable();
    SymbolTableWindow* symbolTable() const;

    // Asks for a picture file and puts the picture in place of the editor's selection. A file
    // that cannot be read ends the command with a UserError.
    void insertPicture();

    // Looks for the calculator among `candidates` (in `searchPaths`, the system's PATH when
    // empty); the command is offered only when one is found, and its hint says why not.
    void findCalculator(const QStringList& candidates, const QStringList& searchPaths = {});
    QString calculatorProgram() const { return m_calculator; }

    KeyboardLayout& keyboardLayout() { return m_layout; }
    // Another editor that types in the same layout (the template editor).
    void typeInLayout(QWidget* editor);

private:
    void startCalculator();
    void showLayout(KeyboardLayout::State state);

    const EditorActions& m_actions;
    QTextEdit* m_editor;
    Prompts& m_prompts;
    QWidget* m_window;
    QPointer<SymbolTableWindow> m_symbolTable;
    FileDialogState m_pictureDialog;
    QString m_calculator;
    KeyboardLayout m_layout;
};

} // namespace Quorvandel
