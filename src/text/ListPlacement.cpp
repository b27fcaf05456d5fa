#include "text/ListPlacement.h"

#include "text/ListLabels.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace Quorvandel {

void ListPlacement::shapeItem(QTextBlockFormat& format, const ListItem& item) {
    // The first line starts after the label's room: the hanging indent the file gives the label
    // is where the label stands, not the text.
    if (item.label.hang != 0)
        format.setTextIndent(format.textIndent() + DocumentTerms::twipsToPixels(item.label.hang));
    ListLabels::keepFromQtDrawing(format);
}

void ListPlacement::place(const QTextBlock& block, const ListItem& item) {
    Open& open = m_open[{item.list, item.level}];
    const bool numbersOn = item.label.kind == ListLabel::Bullet || item.number == open.next;
    if (!open.list || !numbersOn || !(open.label == item.label)) {
        QTextCursor cursor(block);
        open.list = cursor.createList(
            ListLabels::listFormat(item.label, item.level, item.number, item.list));
        open.label = item.label;
    } else {
        open.list->add(block);
    }
    open.next = item.number + 1;
}

} // namespace Quorvandel
