#include "editor/EditorActions.h"

#include "platform/ActionIcons.h"
#include "platform/CommandAction.h"

#include <QAction>
#include <QActionGroup>

namespace Quorvandel {

EditorActions::EditorActions(QObject* owner) {
    const auto command = [owner](const CommandLook& look) {
        return createCommandAction(owner, look);
    };
    const auto toggle = [owner](const CommandLook& look) {
        return createSwitchAction(owner, look);
    };

    openFile = command({"openFile", "Файл", QStringLiteral("&Открыть файл"),
                        QStringLiteral("Открыть файл"), QKeySequence(Qt::CTRL | Qt::Key_O),
                        themedIcon("document-open")});
    saveFile = command({"saveFile",
                        "Файл",
                        QStringLiteral("Сохранить файл"),
                        {},
                        QKeySequence(Qt::CTRL | Qt::Key_S),
                        themedIcon("document-save")});
    saveFileAs = command({"saveFileAs",
                          "Файл",
                          QStringLiteral("Сохранить файл как.."),
                          QStringLiteral("Сохранить файл как..."),
                          {},
                          themedIcon("document-save-as")});
    closeFile = command({"closeFile",
                         "Файл",
                         QStringLiteral("Закрыть файл"),
                         QStringLiteral("Закрыть файл "),
                         {},
                         themedIcon("document-revert")});

    alignLeft = toggle({"alignLeft",
                        "Формат",
                        QStringLiteral("Влево"),
                        {},
                        {},
                        themedIcon("format-justify-left")});
    alignCenter = toggle({"alignCenter",
                          "Формат",
                          QStringLiteral("Центр"),
                          QStringLiteral("По центру"),
                          {},
                          themedIcon("format-justify-center")});
    alignRight = toggle({"alignRight",
                         "Формат",
                         QStringLiteral("Вправо"),
                         {},
                         {},
                         themedIcon("format-justify-right")});
    paragraph = command({"paragraph",
                         "Формат",
                         QStringLiteral("Параметры абзаца"),
                         {},
                         {},
                         themedIcon("format-indent-more")});
    // As with the script position, a group of which none may be checked (a justified paragraph).
    alignment = new QActionGroup(owner);
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {alignLeft, alignCenter, alignRight})
        alignment->addAction(a);

    bold = toggle({"bold",
                   "Шрифт",
                   QStringLiteral("Жирный"),
                   {},
                   QKeySequence(Qt::CTRL | Qt::Key_B),
                   themedIcon("format-text-bold")});
    italic = toggle({"italic",
                     "Шрифт",
                     QStringLiteral("Курсив"),
                     {},
                     QKeySequence(Qt::CTRL | Qt::Key_I),
                     themedIcon("format-text-italic")});
    underline = toggle({"underline",
                        "Шрифт",
                        QStringLiteral("Подчеркнутый"),
                        {},
                        QKeySequence(Qt::CTRL | Qt::Key_U),
                        themedIcon("format-text-underline")});
    superscript = toggle({"superscript",
                          "Шрифт",
                          QStringLiteral("Верхний индекс"),
                          {},
                          {},
                          themedIcon("format-text-superscript")});
    subscript = toggle({"subscript",
                        "Шрифт",
                        QStringLiteral("Нижний индекс"),
                        {},
                        {},
                        themedIcon("format-text-subscript")});
    font = command(
        {"font", "Шрифт", QStringLiteral("Шрифт"), {}, {}, themedIcon("preferences-desktop-font")});
    // Either position or none: a checked one may be unchecked again.
    scriptPosition = new QActionGroup(owner);
    scriptPosition->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {superscript, subscript})
        scriptPosition->addAction(a);

    insertImage = command({"insertImage",
                           "Вставка",
                           QStringLiteral("Вставка рисунка"),
                           {},
                           {},
                           themedIcon("insert-image")});
    insertSymbol = command({"insertSymbol",
                            "Вставка",
                            QStringLiteral("Вставка символа"),
                            {},
                            {},
                            themedIcon("accessories-character-map")});
    autoNumber = toggle({"autoNumber",
                         "Вставка",
                         QStringLiteral("Автонумерация"),
                         {},
                         {},
                         themedIcon("view-sort-ascending")});
    newPage = command({"newPage",
                       "Вставка",
                       QStringLiteral("Новая страница"),
                       {},
                       {},
                       themedIcon("document-new")});

    questionWeight = command({"questionWeight",
                              "Вставка",
                              QStringLiteral("Сложность вопроса…"),
                              QStringLiteral("Сложность (вес) вопросов в выделенных строках"),
                              {},
                              ActionIcons::questionWeight()});

    find = command({"find",
                    "Сервис",
                    QStringLiteral("Найти"),
                    {},
                    QKeySequence(Qt::CTRL | Qt::Key_F),
                    themedIcon("edit-find-replace")});
    findNext = command({"findNext",
                        "Сервис",
                        QStringLiteral("Найти далее"),
                        {},
                        QKeySequence(Qt::Key_F3),
                        themedIcon("edit-find")});
    calculator = command({"calculator",
                          "Сервис",
                          QStringLiteral("Калькулятор"),
                          {},
                          {},
                          themedIcon("accessories-calculator")});
    keyboardLayout = command({"keyboardLayout",
                              "Сервис",
                              QStringLiteral("Раскладка клавиатуры"),
                              QStringLiteral("Раскладка клавиатуры: как в системе"),
                              {},
                              ActionIcons::systemLayout()});
    systemLayout = toggle({"systemLayout",
                           "Сервис",
                           QStringLiteral("Как в системе"),
                           {},
                           {},
                           ActionIcons::systemLayout()});
    russianLayout = toggle({"russianLayout",
                            "Сервис",
                            QStringLiteral("Русская"),
                            {},
                            {},
                            ActionIcons::russianLayout()});
    englishLayout = toggle({"englishLayout",
                            "Сервис",
                            QStringLiteral("Английская"),
                            {},
                            {},
                            ActionIcons::englishLayout()});
    layouts = new QActionGroup(owner);
    for (QAction* a : {systemLayout, russianLayout, englishLayout})
        layouts->addAction(a);
    systemLayout->setChecked(true);

    for (QAction* a : awaiting())
        a->setEnabled(false);
    // The document enables these once it holds text.
    for (QAction* a : {saveFile, find, findNext})
        a->setEnabled(false);
}

QList<QAction*> EditorActions::all() const {
    return {openFile,       saveFile,     saveFileAs,  closeFile,    alignLeft,      alignCenter,
            alignRight,     paragraph,    bold,        italic,       underline,      superscript,
            subscript,      font,         insertImage, insertSymbol, autoNumber,     newPage,
            questionWeight, find,         findNext,    calculator,   keyboardLayout, systemLayout,
            russianLayout,  englishLayout};
}

QList<QAction*> EditorActions::awaiting() const {
    return {};
}

} // namespace Quorvandel
