#pragma once

#include <QByteArray>

class QTextDocument;

namespace Quorvandel {

namespace WordWriter {

// The document as a Word document (.docx): paragraphs with their alignment, indents, spacing and
// tab stops, runs with their formats, tables, pictures (PNG and JPEG as kept, others as PNG) and
// lists, in the parts Word writes; styles.xml gives the document's default font. A page that the
// preview ends at a page mark starts a new page in Word too. Raises
// UserError("Сбой при Save Stream") when the package cannot be made.
QByteArray toWord(const QTextDocument& document);

} // namespace WordWriter

} // namespace Quorvandel
