#pragma once

#include <QString>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// The document's blocks, one per line; a table as "[cell|cell/cell|cell]" with the cells of
// merged regions once, their paragraphs joined by "+".
QString shape(const QTextDocument& document);

// The text of the lines, joined by '\n'.
QString joinedLines(const FormattedLines& lines);

} // namespace Quorvandel
