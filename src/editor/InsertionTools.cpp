/*
 * Wires the insertion, calculator and keyboard layout actions of the editor to their work. The
 * constructor connects the actions, then brings them in line with the current layout and the
 * calculator search, so they are right before the first click. A layout choice goes to the shared
 * layout object, whose change signal comes back to update the actions. That same object filters
 * the key presses of each registered editor, so one choice holds for all of them.
 */
#include "editor/InsertionTools.h"

#include "editor/EditorActions.h"
#include "editor/PictureInsertion.h"
#include "editor/SymbolTableWindow.h"
#include "platform/Calculator.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextEdit>

namespace Quorvandel {

namespace {

// Falls back to the home folder when the documents location is not an existing directory.
QString picturesFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

InsertionTools::InsertionTools(const EditorActions& actions, QTextEdit* editor, Prompts& prompts,
                               QWidget* window)
    : QObject(window)
    , m_actions(actions)
    , m_editor(editor)
    , m_prompts(prompts)
    , m_window(window) {
    connect(m_actions.insertSymbol, &QAction::triggered, this, &InsertionTools::showSymbolTable);
    connect(m_actions.calculator, &QAction::triggered, this, &InsertionTools::startCalculator);
    // Switching goes from Pass to English, then alternates between Russian and English; only the
    // system layout action leads back to Pass.
    connect(m_actions.keyboardLayout, &QAction::triggered, &m_layout,
            &KeyboardLayout::switchLayout);
    const auto choose = [this](QAction* action, KeyboardLayout::State state) {
        connect(action, &QAction::triggered, &m_layout,
                [this, state] { m_layout.setState(state); });
    };
    choose(m_actions.systemLayout, KeyboardLayout::State::Pass);
    choose(m_actions.russianLayout, KeyboardLayout::State::Russian);
    choose(m_actions.englishLayout, KeyboardLayout::State::English);
    connect(&m_layout, &KeyboardLayout::stateChanged, this, &InsertionTools::showLayout);
    // The signal fires only on a change of state, so the initial state has to be shown by hand.
    showLayout(m_layout.state());
    findCalculator(Calculator::candidates());
    typeInLayout(m_editor);
}

void InsertionTools::showSymbolTable() {
    // The guarded pointer turns null if the window is destroyed, and the next call then makes a
    // new one.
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
    // Pictures are among the user's documents; from then on, where the last one was.
    if (m_pictureDialog.initialDir.isEmpty())
        m_pictureDialog.initialDir = picturesFolder();
    m_pictureDialog.fileName.clear();
    if (!m_prompts.openFile(m_pictureDialog))
        return;
    // Stored before the insertion, so the folder is remembered even if reading the picture fails
    // with an exception.
    m_pictureDialog.initialDir = QFileInfo(m_pictureDialog.fileName).absolutePath();
    // textCursor() returns a copy, so the editor's own cursor follows the insertion only once the
    // copy is set back.
    QTextCursor cursor = m_editor->textCursor();
    PictureInsertion::insertFile(cursor, m_pictureDialog.fileName);
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
}

void InsertionTools::findCalculator(const QStringList& candidates, const QStringList& searchPaths) {
    m_calculator = Calculator::find(candidates, searchPaths);
    QAction* action = m_actions.calculator;
    // A later successful search replaces the missing hint with the action's own text.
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
    // Installing the same filter again on an editor does not make it run twice.
    editor->installEventFilter(&m_layout);
}

void InsertionTools::showLayout(KeyboardLayout::State state) {
    QAction* chosen = m_actions.systemLayout;
    QString hint = QStringLiteral("Раскладка клавиатуры: как в системе");
    if (state == KeyboardLayout::State::Russian) {
        chosen = m_actions.russianLayout;
        hint = QStringLiteral("Раскладка клавиатуры: русская");
    } else if (state == KeyboardLayout::State::English) {
        chosen = m_actions.englishLayout;
        hint = QStringLiteral("Раскладка клавиатуры: английская");
    }
    // setChecked() does not emit triggered, so showing the state never calls setState() again.
    chosen->setChecked(true);
    QAction* command = m_actions.keyboardLayout;
    command->setIcon(chosen->icon());
    command->setToolTip(hint);
    command->setStatusTip(hint);
}

} // namespace Quorvandel
