#include "generator/RunAction.h"

#include "platform/CommandAction.h"

namespace Quorvandel {

QAction* createRunAction(QObject* owner) {
    return createCommandAction(owner, {"run",
                                       "Проект",
                                       QStringLiteral("Зорвик билетов"),
                                       {},
                                       QKeySequence(Qt::Key_F9),
                                       themedIcon("system-run")});
}

} // namespace Quorvandel
