/*
 * Copies a range of one document to a cursor in another, piece by piece, so that character formats
 * and images come along. Paragraphs take either the source's block formats or the one at the
 * cursor.
 */
#include "generator/FormattedCopy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace {

void bringImage(QTextDocument& target, const QTextDocument& source, const QString& name) {
    const QUrl url(name);
    // An image the target already has under this name stays; the source's is not compared with it.
    if (target.resource(QTextDocument::ImageResource, url).isValid())
        return;
    const QVariant image = source.resource(QTextDocument::ImageResource, url);
    if (image.isValid())
        target.addResource(QTextDocument::ImageResource, url, image);
}

void insertPiece(QTextCursor& cursor, const QTextDocument& source, const QTextFragment& fragment,
                 int from, int to) {
    // Clips the fragment to the range: one at 10 of length 8 with the range 12 to 15 gives mid(2,
    // 3). The end is exclusive.
    const int start = std::max(from, fragment.position());
    const int end = std::min(to, fragment.position() + fragment.length());
    if (start >= end)
        return;
    const QString text = fragment.text().mid(start - fragment.position(), end - start);
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        bringImage(*cursor.document(), source, format.toImageFormat().name());
        // Qt can join equal neighbouring images into one fragment with one placeholder character
        // each, so an image is inserted per character.
        for (qsizetype i = 0; i < text.size(); ++i)
            cursor.insertImage(format.toImageFormat());
        return;
    }
    cursor.insertText(text, format);
}

} // namespace

namespace FormattedCopy {

void insertRange(QTextCursor& cursor, const QTextDocument& source, int from, int to,
                 Paragraphs paragraphs) {
    if (from >= to)
        return;
    bool first = true;
    for (QTextBlock block = source.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        // The first block continues the paragraph the cursor is in; a new one is started only for
        // the blocks after it. An empty block thus still gives its paragraph.
        if (!first)
            cursor.insertBlock(paragraphs == Paragraphs::Keep ? block.blockFormat()
                                                              : cursor.blockFormat(),
                               block.charFormat());
        else if (paragraphs == Paragraphs::Keep)
            cursor.setBlockFormat(block.blockFormat());
        first = false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            insertPiece(cursor, source, it.fragment(), from, to);
    }
}

} // namespace FormattedCopy
