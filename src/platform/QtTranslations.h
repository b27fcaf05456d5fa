#pragma once

#include <QString>

namespace Quorvandel {

// Qt's own texts (the buttons of message boxes, the file dialogs) in Russian, whatever the
// desktop's language: the program speaks Russian throughout.
namespace QtTranslations {

// Where Qt keeps its Russian translation (qtbase_ru.qm); Debian ships it in
// qt6-translations-l10n.
QString folder();
// Loads the translation into the running application; false when it is not installed, and Qt's
// texts then stay in English.
bool install();

} // namespace QtTranslations

} // namespace Quorvandel
