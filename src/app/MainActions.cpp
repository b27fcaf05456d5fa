#include "app/MainActions.h"

#include "app/ActionIcons.h"

#include <QAction>
#include <QActionGroup>

namespace Quorvandel {

namespace {

struct ActionTraits {
    const char* name;
    const char* category;
    QString caption;
    QString hint;
    QKeySequence key;
    QIcon icon;
    bool enabled = true;
};

QAction* make(QObject* owner, const ActionTraits& s) {
    auto* action = new QAction(s.icon, s.caption, owner);
    action->setObjectName(QLatin1String(s.name));
    action->setProperty("category", QString::fromUtf8(s.category));
    action->setToolTip(s.hint.isEmpty() ? QString() : s.hint);
    action->setStatusTip(s.hint);
    action->setShortcut(s.key);
    action->setEnabled(s.enabled);
    // Menus show the pictures; the desktop's "no icons in menus" default would hide them.
    action->setIconVisibleInMenu(true);
    return action;
}

QIcon themed(const char* name) {
    return ActionIcons::themed(QLatin1String(name));
}

QAction* checkable(QAction* action) {
    action->setCheckable(true);
    return action;
}

} // namespace

MainActions::MainActions(QObject* owner) {
    const auto same = [](const char* text) {
        const QString s = QString::fromUtf8(text);
        return std::pair{s, s};
    };
    const auto add = [owner](const char* name, const char* category,
                             std::pair<QString, QString> texts, QKeySequence key, QIcon icon,
                             bool enabled = true) {
        return make(owner,
                    ActionTraits{name, category, texts.first, texts.second, key, icon, enabled});
    };
    const QKeySequence none;

    EditCut = add("EditCut", "Правка", same("Вырезать"), QKeySequence::Cut, themed("edit-cut"));
    EditCopy =
        add("EditCopy", "Правка", same("Копировать"), QKeySequence::Copy, themed("edit-copy"));
    EditPaste =
        add("EditPaste", "Правка", same("Вставить"), QKeySequence::Paste, themed("edit-paste"));
    EditSelectAll = add("EditSelectAll", "Правка", same("Выделить все"),
                        QKeySequence(Qt::CTRL | Qt::Key_A), themed("edit-select-all"));
    EditUndo = add("EditUndo", "Правка", same("Вернуть"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   themed("edit-undo"));
    EditDelete = add("EditDelete", "Правка", same("Удалить"), QKeySequence(Qt::Key_Delete),
                     themed("edit-delete"));

    OpenProject = add("OpenProject", "Проект", same("Открыть проект"),
                      QKeySequence(Qt::CTRL | Qt::Key_P), themed("document-open-recent"));
    SaveProject = add("SaveProject", "Проект", same("Сохранить проект"),
                      QKeySequence(Qt::CTRL | Qt::Key_L), themed("document-save"), false);
    SaveAsProject =
        add("SaveAsProject", "Проект",
            {QStringLiteral("Сохранить проект как.."), QStringLiteral("Сохранить проект как...")},
            none, themed("document-save-as"));
    CloseProject =
        add("CloseProject", "Проект", same("Закрыть проект"), none, themed("window-close"), false);
    Tools = add("Tools", "Проект",
                {QStringLiteral("Параметры Проекта"), QStringLiteral("Параметры проекта")},
                QKeySequence(Qt::Key_F2), themed("document-properties"), false);
    Run = add("Run", "Проект", same("Зорвик билетов"), none, themed("system-run"), false);

    FileOpen =
        add("FileOpen", "Файл", {QStringLiteral("&Открыть файл"), QStringLiteral("Открыть файл")},
            QKeySequence(Qt::CTRL | Qt::Key_O), themed("document-open"));
    FileSave = add("FileSave", "Файл", same("Сохранить файл"), QKeySequence(Qt::CTRL | Qt::Key_S),
                   themed("document-save"), false);
    FileSaveAs =
        add("FileSaveAs", "Файл",
            {QStringLiteral("Сохранить файл как.."), QStringLiteral("Сохранить файл как...")}, none,
            themed("document-save-as"));
    FileClear =
        add("FileClear", "Файл", {QStringLiteral("Закрыть файл"), QStringLiteral("Закрыть файл ")},
            none, themed("document-revert"));
    PrintDlg = add("PrintDlg", "Файл", same("Предпросмотр"), none, themed("document-print-preview"),
                   false);
    OutExit = add("OutExit", "Файл", same("Выход"), none, themed("application-exit"));

    AddVop = add("AddVop", "Список", same("Добавить файл к проекту"), none, themed("list-add"));
    DelVop = add("DelVop", "Список", same("Удалить файл из проекта"), none, themed("list-remove"),
                 false);
    ReNameF = add("ReNameF", "Список", same("Переименовать файл"), none,
                  themed("accessories-text-editor"), false);
    MoveUp = add("MoveUp", "Список", same("Переместить файл вверх"), none, themed("go-up"));
    MoveDown = add("MoveDown", "Список", same("Переместить файл вниз"), none, themed("go-down"));

    Left = checkable(add("Left", "Формат", same("Влево"), none, themed("format-justify-left")));
    Centre =
        checkable(add("Centre", "Формат", {QStringLiteral("Центр"), QStringLiteral("По центру")},
                      none, themed("format-justify-center")));
    Richt = checkable(add("Richt", "Формат", same("Вправо"), none, themed("format-justify-right")));
    Paragraph =
        add("Paragraph", "Формат", same("Параметры абзаца"), none, themed("format-indent-more"));
    Alignment = new QActionGroup(owner);
    for (QAction* a : {Left, Centre, Richt})
        Alignment->addAction(a);

    Bold = checkable(add("Bold", "Шрифт", same("Жирный"), none, themed("format-text-bold")));
    Italic = checkable(add("Italic", "Шрифт", same("Курсив"), none, themed("format-text-italic")));
    Underline = checkable(
        add("Underline", "Шрифт", same("Подчеркнутый"), none, themed("format-text-underline")));
    TopIndex = checkable(
        add("TopIndex", "Шрифт", same("Верхний индекс"), none, ActionIcons::superscript()));
    BottonIndex = checkable(
        add("BottonIndex", "Шрифт", same("Нижний индекс"), none, ActionIcons::subscript()));
    Font = add("Font", "Шрифт", same("Шрифт"), none, themed("preferences-desktop-font"));
    // Either index or none: a checked one may be unchecked again.
    Index = new QActionGroup(owner);
    Index->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {TopIndex, BottonIndex})
        Index->addAction(a);

    InsertImage =
        add("InsertImage", "Вставка", same("Вставка рисунка"), none, themed("insert-image"));
    InsertSymbol = add("InsertSymbol", "Вставка", same("Вставка символа"), none,
                       themed("accessories-character-map"));
    AutoNumer =
        add("AutoNumer", "Вставка", same("Автонумерация"), none, themed("view-sort-ascending"));
    InsertLabel =
        add("InsertLabel", "Вставка", same("Новая страница"), none, themed("document-new"));

    SearchFind =
        add("SearchFind", "Сервис", same("Найти"), none, themed("edit-find-replace"), false);
    Calculator =
        add("Calculator", "Сервис", same("Калькулятор"), none, themed("accessories-calculator"));
    LangKey = add("LangKey", "Сервис", same("Раскладка клавиатуры"), none,
                  themed("preferences-desktop-keyboard"));
    XPStyle =
        checkable(add("XPStyle", "Сервис", {QStringLiteral("Стиль ХР"), QString()}, none, QIcon()));
    StartLoad =
        checkable(add("StartLoad", "Сервис",
                      {QStringLiteral("Загружать последний проект"), QString()}, none, QIcon()));
    ShortPath = checkable(add("ShortPath", "Сервис",
                              {QStringLiteral("Короткое имя файла в заголовке"), QString()}, none,
                              QIcon()));
    ResizeRed = add("ResizeRed", "Сервис",
                    {QStringLiteral("ResizeRed"), QStringLiteral("Развернуть редактор")}, none,
                    themed("view-fullscreen"));

    HelpAbout = add("HelpAbout", "Помощь", same("О программе"), none, themed("help-about"));
    HelpContents =
        add("HelpContents", "Помощь", {QStringLiteral("&Справка"), QStringLiteral("Справка")}, none,
            themed("help-contents"));

    for (QAction* a : awaitingCommands())
        a->setEnabled(false);
    // The project commands enable the run once the project lists files.
    Run->setEnabled(false);
}

QList<QAction*> MainActions::all() const {
    return {EditCut,     EditCopy,    EditPaste,     EditSelectAll, EditUndo,     EditDelete,
            OpenProject, SaveProject, SaveAsProject, CloseProject,  Tools,        Run,
            FileOpen,    FileSave,    FileSaveAs,    FileClear,     PrintDlg,     OutExit,
            AddVop,      DelVop,      ReNameF,       MoveUp,        MoveDown,     Left,
            Centre,      Richt,       Paragraph,     Bold,          Italic,       Underline,
            TopIndex,    BottonIndex, Font,          InsertImage,   InsertSymbol, AutoNumer,
            InsertLabel, SearchFind,  Calculator,    LangKey,       XPStyle,      StartLoad,
            ShortPath,   ResizeRed,   HelpAbout,     HelpContents};
}

QList<QAction*> MainActions::awaitingCommands() const {
    return {Left,       Centre,      Richt,   Paragraph,   Bold,         Italic,    Underline,
            TopIndex,   BottonIndex, Font,    InsertImage, InsertSymbol, AutoNumer, InsertLabel,
            SearchFind, Calculator,  LangKey, PrintDlg,    HelpAbout,    Tools};
}

} // namespace Quorvandel
