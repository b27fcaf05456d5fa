#pragma once

#include "preview/PrintSettings.h"

namespace Quorvandel {

// What the print settings dialog decides: the sheets' settings, what to print and whether to
// print now or only look.
struct PrintChoice {
    enum class Range { AllSheets, Sheets, Selection };

    PrintSettings settings;
    Range range = Range::Sheets;
    int fromSheet = 0;
    int toSheet = 0;
    bool printNow = false;
};

} // namespace Quorvandel
