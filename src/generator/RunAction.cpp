#include "generator/RunAction.h"

#include "platform/CommandAction.h"

namespace Quorvandel {

QAction* createRunAction(QObject* owner) {
    return createCommandAction(
        owner,
        {"run", "Проект", QStringLiteral("Зорвик билетов"), {}, {}, themedIcon("system-run")});
}

} // namespace Quorvandel
