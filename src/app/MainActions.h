#pragma once

#include <QList>

class QAction;
class QActionGroup;
class QObject;

namespace Quorvandel {

// Every command of the main window, by category, with its caption, hint, shortcut, picture and
// starting state. The names are those the rest of the program knows the commands by.
struct MainActions {
    explicit MainActions(QObject* owner);

    // "Правка": act on the edit control that has the focus.
    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditSelectAll;
    QAction* EditUndo;
    QAction* EditDelete;
    // "Проект"
    QAction* OpenProject;
    QAction* SaveProject;
    QAction* SaveAsProject;
    QAction* CloseProject;
    QAction* Tools;
    QAction* Run;
    // "Файл"
    QAction* FileOpen;
    QAction* FileSave;
    QAction* FileSaveAs;
    QAction* FileClear;
    QAction* PrintDlg;
    QAction* OutExit;
    // "Список"
    QAction* AddVop;
    QAction* DelVop;
    QAction* ReNameF;
    QAction* MoveUp;
    QAction* MoveDown;
    // "Формат"
    QAction* Left;
    QAction* Centre;
    QAction* Richt;
    QAction* Paragraph;
    QActionGroup* Alignment;
    // "Шрифт"
    QAction* Bold;
    QAction* Italic;
    QAction* Underline;
    QAction* TopIndex;
    QAction* BottonIndex;
    QAction* Font;
    QActionGroup* Index;
    // "Вставка"
    QAction* InsertImage;
    QAction* InsertSymbol;
    QAction* AutoNumer;
    QAction* InsertLabel;
    // "Сервис"
    QAction* SearchFind;
    QAction* Calculator;
    QAction* LangKey;
    QAction* XPStyle;
    QAction* StartLoad;
    QAction* ShortPath;
    QAction* ResizeRed;
    // "Помощь"
    QAction* HelpAbout;
    QAction* HelpContents;

    QList<QAction*> all() const;
    // The commands that later parts of the program carry out (formatting, insertion and service
    // tools, find, preview, About, the generation run, the options dialog). They stand in their
    // places with their texts and stay disabled until their part connects them.
    QList<QAction*> awaitingCommands() const;
};

} // namespace Quorvandel
