#pragma once

#include <functional>

namespace Quorvandel {

class Prompts;

// Every command of the program ends here: a failure the user must hear about is shown in the
// error box (its text and a full stop) and ends the command; the silent abort (Cancel in a save
// prompt) ends it without a word. Returns true when the command ran to its end.
bool runCommand(Prompts& prompts, const std::function<void()>& command);

} // namespace Quorvandel
