#pragma once

class QTextCursor;
class QTextDocument;

// Moves formatted text from one document into another directly, never through the clipboard: the
// user's clipboard survives every command that copies questions or template lines.
namespace FormattedCopy {

enum class Paragraphs {
    Keep, // each copied paragraph keeps its own paragraph format
    Drop, // the text joins the paragraphs at the cursor with their formats
};

// Inserts the characters of `source` from position `from` up to `to` at the cursor, each with its
// character format; pictures come with the images they show. Paragraph breaks within the range
// become paragraph breaks at the cursor.
void insertRange(QTextCursor& cursor, const QTextDocument& source, int from, int to,
                 Paragraphs paragraphs);

} // namespace FormattedCopy
