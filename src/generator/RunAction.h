#pragma once

class QAction;
class QObject;

namespace Quorvandel {

// The "Зорвик билетов" command.
QAction* createRunAction(QObject* owner);

} // namespace Quorvandel
