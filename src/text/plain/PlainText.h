#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Plain-text documents: Windows-1251, lines separated by CR LF. CR LF, a lone CR and a lone LF
// all end a line on reading. A file that starts with a UTF-8 or UTF-16 byte-order mark is read in
// that encoding, since no Windows-1251 text starts with those bytes; a file without a mark whose
// bytes are valid UTF-8 and hold at least one character of more than one byte is UTF-8 (what
// editors save today); anything else is Windows-1251.
namespace PlainText {

// The text with its lines separated by '\n', or nothing when the bytes are not text (they hold a
// zero character, in whichever encoding).
std::optional<QString> decode(QByteArrayView bytes);

// Replaces the document's content with the text, in the document's default format, and leaves
// it unmodified without undo history. False, with the document untouched, when decode() fails.
bool fromPlainText(QByteArrayView bytes, QTextDocument& document);

// The same text as lines, each in no format of its own.
bool fromPlainText(QByteArrayView bytes, FormattedLines& lines);

// The number of lines fromPlainText would build, a final empty one not counted; -1 when the
// bytes are not text.
int countLines(QByteArrayView bytes);

// The document's text with CR LF between its lines; pictures are left out, a line break inside a
// paragraph is written as a vertical tab (as the rich-edit control does). Windows-1251 when it
// holds every character; otherwise UTF-8 behind a byte-order mark, so that no character is lost
// (decode() reads such a file back).
QByteArray encode(const QTextDocument& document);

} // namespace PlainText

} // namespace Quorvandel
