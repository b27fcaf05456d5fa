#pragma once

class QTextCursor;
class QTextDocument;

namespace Quorvandel {

// Moves formatted text from one document into another directly, never through the clipboard: the
// user's clipboard survives every command that copies questions or template lines.
namespace FormattedCopy {

// Inserts the characters of `source` from position `from` up to `to` at the cursor, each with its
// character format; pictures come with the images they show. Each paragraph the range touches
// gives its paragraph format to the paragraph it is copied into; a range that ends right after a
// paragraph break ends with the (empty) paragraph that break begins.
void insertRange(QTextCursor& cursor, const QTextDocument& source, int from, int to);

} // namespace FormattedCopy

} // namespace Quorvandel
