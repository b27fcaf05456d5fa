#include "editor/CaretPosition.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace Quorvandel {

QString caretPositionText(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    const int line = 1 + document->findBlock(cursor.selectionStart()).blockNumber();
    const QTextBlock block = document->findBlock(cursor.position());
    int lineStart = block.position();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine shown = layout->lineForTextPosition(cursor.position() - block.position());
        if (shown.isValid())
            lineStart += shown.textStart();
    }
    const int position = 1 + cursor.selectionEnd() - lineStart;
    return QString::asprintf("Строка: %3d    Позиция: %3d", line, position);
}

} // namespace Quorvandel
