#pragma once

#include <QList>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// The document's blocks, one per line; a table as "[cell|cell/cell|cell]" with the cells of
// merged regions once ("(rows x columns)" after a merged one), their paragraphs joined by "+".
QString documentShape(const QTextDocument& document);

// The document's pictures in order.
QList<QTextImageFormat> documentImages(const QTextDocument& document);

// The lines' texts, one per line.
QString linesText(const FormattedLines& lines);

} // namespace Quorvandel
