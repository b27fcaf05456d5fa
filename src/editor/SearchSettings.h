#pragma once

#include "editor/SearchCaptions.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace Quorvandel {

// What the find and replace dialog shows and keeps from one use to the next.
struct SearchSettings {
    QString findText;
    QString replaceText;
    bool forward = true; // else backward
    bool wholeWord = false;
    bool matchCase = false;
    // Search from the beginning of the text (always forward) instead of from the caret. A search
    // that finds something turns it off, so that the next one goes on from there.
    bool fromStart = true;
    SearchLanguage language = SearchLanguage::Russian;
    // Where the dialog stood when it was last confirmed; it opens there again.
    std::optional<QPoint> windowPlace;
};

} // namespace Quorvandel
