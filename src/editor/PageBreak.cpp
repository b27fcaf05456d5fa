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
    // The mark and the empty lines around it are no items of a list the caret's line is one of;
    // the rest of that line goes on in the list.
    const QTextBlockFormat line = cursor.blockFormat();
    QTextBlockFormat plain = line;
    plain.setObjectIndex(-1);
    plain.clearProperty(QTextFormat::ListStyle);
    cursor.insertBlock(plain, mark);
    cursor.insertBlock(plain, mark);
    cursor.insertText(PageMark::line(), mark);
    cursor.insertBlock(plain, mark);
    QTextBlockFormat centred = plain;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(line, mark);
    // Back onto the empty line after the mark.
    cursor.movePosition(QTextCursor::PreviousCharacter);
    cursor.setBlockFormat(centred);
    cursor.setBlockCharFormat(typing);
    cursor.endEditBlock();
    cursor.setCharFormat(typing);
}

} // namespace Quorvandel
