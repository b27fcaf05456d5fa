#pragma once

class QAction;
class QObject;

namespace Quorvandel {

// The "Зорвик билетов" command.
QAction* createRunAction(QObject* owner);
// The "Ведомость билетов" command: the record of the last run, opened as a document.
QAction* createRunRecordAction(QObject* owner);

} // namespace Quorvandel
