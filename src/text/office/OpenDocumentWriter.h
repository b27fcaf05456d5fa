#pragma once

#include <QByteArray>

class QTextDocument;

namespace Quorvandel {

namespace OpenDocumentWriter {

// The document as an OpenDocument Text package (.odt). Qt's own writer keeps paragraphs,
// character formats, tables and pictures; the fonts are spelled out as it needs them, styles.xml
// gets the document's default font, and the lists are written again as OpenDocument has them.
// Raises UserError("Сбой при Save Stream") when the package cannot be made.
QByteArray toOpenDocument(const QTextDocument& document);

} // namespace OpenDocumentWriter

} // namespace Quorvandel
