#include "text/FormattedCopy.h"

#include "text/DocumentPictures.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace Quorvandel {

namespace {

// Inserts the characters of one paragraph of `source` between `from` and `to`.
void insertBlockText(QTextCursor& cursor, const QTextDocument& source, const QTextBlock& block,
                     int from, int to) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int position = fragment.position();
        const int start = std::max(from, position);
        const int end = std::min(to, position + fragment.length());
        if (start >= end)
            continue;
        const QString text = fragment.text();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            const QString name = format.toImageFormat().name();
            DocumentPictures::bring(*cursor.document(), name,
                                    source.resource(QTextDocument::ImageResource, QUrl(name)));
            for (int i = start; i < end; ++i)
                cursor.insertImage(format.toImageFormat());
        } else if (end - start == text.size()) {
            cursor.insertText(text, format);
        } else {
            cursor.insertText(text.mid(start - position, end - start), format);
        }
    }
}

} // namespace

namespace FormattedCopy {

void insertRange(QTextCursor& cursor, const QTextDocument& source, int from, int to) {
    if (from >= to)
        return;
    bool first = true;
    // A paragraph that starts at `to` is reached by the range all the same: the paragraph break
    // before it lies inside, and an empty paragraph has nothing more to bring.
    for (QTextBlock block = source.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (!first)
            cursor.insertBlock(block.blockFormat(), block.charFormat());
        else
            cursor.setBlockFormat(block.blockFormat());
        first = false;
        insertBlockText(cursor, source, block, from, to);
    }
}

} // namespace FormattedCopy

} // namespace Quorvandel
