#pragma once

class QAction;
class QObject;

namespace Quorvandel {

// The "Зорвик билетов" command.
QAction* createRunAction(QObject* owner);
// The "Ведомость билетов" command: the record of the last run, opened as a document.
QAction* createRunRecordAction(QObject* owner);
// The "Журнал запусков" command: the project's runs, to avoid their questions or make one again.
QAction* createRunHistoryAction(QObject* owner);
// The "Ведомость экзамена" command: the sheet for the exam of the last run's tickets.
QAction* createExamSheetAction(QObject* owner);

} // namespace Quorvandel
