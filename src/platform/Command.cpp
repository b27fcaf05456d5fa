#include "platform/Command.h"

#include "platform/Prompts.h"
#include "platform/UserError.h"

namespace Quorvandel {

bool runCommand(Prompts& prompts, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const SilentAbort&) {
    } catch (const UserError& e) {
        prompts.error(e.text() + QLatin1Char('.'));
    }
    return false;
}

} // namespace Quorvandel
