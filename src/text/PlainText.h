#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QTextDocument;

// Plain-text documents: Windows-1251, lines separated by CR LF. CR LF, a lone CR and a lone LF
// all end a line on reading. A file that starts with a UTF-8 or UTF-16 byte-order mark is read in
// that encoding, since no Windows-1251 text starts with those bytes.
namespace PlainText {

// The text with its lines separated by '\n', or nothing when the bytes are not text (they hold a
// zero byte outside a UTF-16 file).
std::optional<QString> decode(QByteArrayView bytes);

// Replaces the document's content with the text, in the document's default format, and leaves
// it unmodified without undo history. False, with the document untouched, when decode() fails.
bool fromPlainText(QByteArrayView bytes, QTextDocument& document);

// The number of lines fromPlainText would build, a final empty one not counted; -1 when the
// bytes are not text.
int countLines(QByteArrayView bytes);

struct Encoded {
    QByteArray bytes;
    // The first character of the document Windows-1251 lacks; null when there is none.
    QChar unmappable;
    bool ok() const { return unmappable.isNull(); }
};
// The document's text in Windows-1251 with CR LF between its lines; pictures are left out, a
// line break inside a paragraph is written as a vertical tab (as the rich-edit control does).
Encoded encode(const QTextDocument& document);

} // namespace PlainText
