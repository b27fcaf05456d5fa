#pragma once

#include "text/TextSink.h"

#include <map>
#include <utility>

class QTextBlock;
class QTextBlockFormat;
class QTextList;

namespace Quorvandel {

// Makes the QTextLists of a reading: each list item of the reader joins the QTextList of its
// list and level as long as it numbers on from it, and starts a new one where the numbering
// starts again or the label changes (a level under a new item of the level above).
class ListPlacement {
public:
    // The block format of an item: the first line leaves the label its room, and the label is
    // drawn by ListLabels, not by Qt.
    static void shapeItem(QTextBlockFormat& format, const ListItem& item);

    // Makes the block, whose format shapeItem() shaped, an item of its list.
    void place(const QTextBlock& block, const ListItem& item);

private:
    struct Open {
        QTextList* list = nullptr;
        ListLabel label;
        int next = 1;
    };
    std::map<std::pair<int, int>, Open> m_open; // by list and level
};

} // namespace Quorvandel
