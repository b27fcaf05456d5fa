#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Reads RTF into a QTextDocument: text, character formatting (font, size, bold, italic,
// underline, strike-out, super- and subscript, colours), paragraph alignment, indents and
// spacing, and PNG, JPEG, DIB and metafile pictures. Each paragraph of the file becomes a block;
// the cells of a table row stay on one line, separated by tabs.
namespace RtfReader {

// Replaces the document's content with that of the RTF bytes and leaves it unmodified, without
// undo history. False, with the document untouched, when the bytes are not RTF.
bool fromRtf(QByteArrayView rtf, QTextDocument& document);

// Reads RTF as lines with the text and character formats fromRtf gives a document; false, with
// the lines untouched, when the bytes are not RTF.
bool fromRtf(QByteArrayView rtf, FormattedLines& lines);

// The number of lines (paragraphs) fromRtf would build, a final empty one not counted, found
// without building a document; -1 when the bytes are not RTF.
int countLines(QByteArrayView rtf);

} // namespace RtfReader

} // namespace Quorvandel
