#include "editor/PageBreak.h"

#include "text/PageMark.h"

#include <QTextBlock>
#include <QTextCursor>

namespace Quorvandel {

void insertPageBreak(QTextCursor& cursor, bool hiddenMark) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The typing format at the caret, not the word's: a word the caret splits keeps its size.
    const QTextCharFormat typing = cursor.charFormat();
    QTextCharFormat mark = typing;
    mark.setFontPointSize(PageMark::kPointSize);
    if (hiddenMark)
        mark.setForeground(QColor(255, 255, 255));
    cursor.insertBlock(cursor.blockFormat(), mark);
    cursor.insertBlock(cursor.blockFormat(), mark);
    cursor.insertText(PageMark::line(), mark);
    cursor.insertBlock(cursor.blockFormat(), mark);
    QTextBlockFormat centred = cursor.blockFormat();
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(cursor.blockFormat(), mark);
    // Back onto the empty line after the mark.
    cursor.movePosition(QTextCursor::PreviousCharacter);
    cursor.setBlockFormat(centred);
    cursor.setBlockCharFormat(typing);
    cursor.endEditBlock();
    cursor.setCharFormat(typing);
}

} // namespace Quorvandel
