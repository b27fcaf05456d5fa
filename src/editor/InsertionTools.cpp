#include "editor/InsertionTools.h"

#include "editor/EditorActions.h"
#include "editor/PictureInsertion.h"
#include "editor/SymbolTableWindow.h"
#include "platform/ActionIcons.h"
#include "platform/Calculator.h"

#include <QAction>
#include <QTextEdit>

namespace Quorvandel {

InsertionTools::InsertionTools(const EditorActions& actions, QTextEdit* editor, Prompts& prompts,
                               QWidget* window)
    : QObject(window)
    , m_actions(actions)
    , m_editor(editor)
    , m_prompts(prompts)
    , m_window(window) {
    connect(m_actions.insertSymbol, &QAction::triggered, this, &InsertionTools::showSymbolTable);
    connect(m_actions.calculator, &QAction::triggered, this, &InsertionTools::startCalculator);
    connect(m_actions.keyboardLayout, &QAction::triggered, &m_layout,
            &KeyboardLayout::switchLayout);
    connect(&m_layout, &KeyboardLayout::stateChanged, this, &InsertionTools::showLayout);
    findCalculator(Calculator::candidates());
    typeInLayout(m_editor);
}

void InsertionTools::showSymbolTable() {
    if (!m_symbolTable)
        m_symbolTable = new SymbolTableWindow(m_editor, m_window);
    m_symbolTable->show();
    m_symbolTable->raise();
    m_symbolTable->activateWindow();
}

SymbolTableWindow* InsertionTools::symbolTable() const {
    return m_symbolTable;
}

void InsertionTools::insertPicture() {
    if (m_editor->isReadOnly())
        return;
    m_pictureDialog.filter = PictureInsertion::dialogFilter();
    if (!m_prompts.openFile(m_pictureDialog))
        return;
    QTextCursor cursor = m_editor->textCursor();
    PictureInsertion::insertFile(cursor, m_pictureDialog.fileName);
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

void InsertionTools::findCalculator(const QStringList& candidates, const QStringList& searchPaths) {
    m_calculator = Calculator::find(candidates, searchPaths);
    QAction* action = m_actions.calculator;
    const QString hint =
        m_calculator.isEmpty() ? Calculator::missingHint(candidates) : action->text();
    action->setEnabled(!m_calculator.isEmpty());
    action->setToolTip(hint);
    action->setStatusTip(hint);
}

void InsertionTools::startCalculator() {
    // A calculator that does not start is not reported: the command only hands over to it.
    if (!m_calculator.isEmpty())
        Calculator::start(m_calculator);
}

void InsertionTools::typeInLayout(QWidget* editor) {
    editor->installEventFilter(&m_layout);
}

void InsertionTools::showLayout(KeyboardLayout::State state) {
    m_actions.keyboardLayout->setIcon(state == KeyboardLayout::State::English
                                          ? ActionIcons::englishLayout()
                                          : ActionIcons::russianLayout());
}

} // namespace Quorvandel
