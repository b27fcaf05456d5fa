/*
 * Describes the commands around a ticket run and has createCommandAction() build them. Each
 * function passes one positional list, so a field without a value still needs its empty braces to
 * keep the later ones in place. Connecting the actions to their work is left to the caller.
 */
#include "generator/RunAction.h"

#include "platform/CommandAction.h"

namespace Quorvandel {

// The one command here with a shortcut, F9; the empty field is its descriptive text.
QAction* createRunAction(QObject* owner) {
    return createCommandAction(owner, {"run",
                                       "Проект",
                                       QStringLiteral("Зорвик билетов"),
                                       {},
                                       QKeySequence(Qt::Key_F9),
                                       themedIcon("system-run")});
}

// Has a descriptive text but no shortcut, so the empty braces stand in the fifth place rather than
// the fourth, as in the two functions below.
QAction* createRunRecordAction(QObject* owner) {
    return createCommandAction(
        owner, {"runRecord",
                "Проект",
                QStringLiteral("Ведомость билетов"),
                QStringLiteral("Какой билет получил какой вопрос и какие вопросы не попали в "
                               "билеты (после составления билетов)"),
                {},
                themedIcon("x-office-spreadsheet")});
}

QAction* createRunHistoryAction(QObject* owner) {
    return createCommandAction(
        owner, {"runHistory",
                "Проект",
                QStringLiteral("Журнал запусков…"),
                QStringLiteral("Прошлые запуски проекта: не повторять их вопросы или повторить "
                               "билеты запуска"),
                {},
                themedIcon("document-open-recent")});
}

QAction* createExamSheetAction(QObject* owner) {
    return createCommandAction(
        owner, {"examSheet",
                "Проект",
                QStringLiteral("Ведомость экзамена"),
                QStringLiteral("Таблица для экзамена по билетам: номер билета, фамилия, оценка, "
                               "подпись (после составления билетов)"),
                {},
                themedIcon("x-office-document")});
}

} // namespace Quorvandel
