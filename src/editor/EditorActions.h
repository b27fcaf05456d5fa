#pragma once

#include <QList>

class QAction;
class QActionGroup;
class QObject;

namespace Quorvandel {

// The commands of the file editor: the document's file commands, character and paragraph
// formatting, insertion and the editor's service tools.
struct EditorActions {
    explicit EditorActions(QObject* owner);

    // "Файл"
    QAction* openFile;
    QAction* saveFile;
    QAction* saveFileAs;
    QAction* closeFile;
    // "Формат"
    QAction* alignLeft;
    QAction* alignCenter;
    QAction* alignRight;
    QAction* paragraph;
    QActionGroup* alignment;
    // "Шрифт"
    QAction* bold;
    QAction* italic;
    QAction* underline;
    QAction* superscript;
    QAction* subscript;
    QAction* font;
    QActionGroup* scriptPosition; // superscript, subscript or neither
    // "Вставка"
    QAction* insertImage;
    QAction* insertSymbol;
    QAction* autoNumber;
    QAction* newPage;
    QAction* questionWeight; // the weight mark of the lines under the caret or the selection
    // "Сервис"
    QAction* find;
    QAction* findNext; // repeats the last search without the dialog
    QAction* calculator;
    QAction* keyboardLayout; // from the system's layout to English, then English and Russian
    // The editors' keyboard layout chosen outright: the system's, Russian or English.
    QAction* systemLayout;
    QAction* russianLayout;
    QAction* englishLayout;
    QActionGroup* layouts;

    QList<QAction*> all() const;
    // The commands the editor does not carry out yet: they stand in their places with their
    // texts and stay disabled.
    QList<QAction*> awaiting() const;
};

} // namespace Quorvandel
