#pragma once

#include "text/office/PackageParts.h"

#include <vector>

class QTextDocument;

namespace Quorvandel {

// The lists of a document in the OpenDocument Text that Qt's writer makes of it. Qt writes the
// items of a list without the list around them and knows no start values, no Cyrillic letters,
// no list that goes on after other paragraphs and no label that hangs: its package is written
// again with text:list elements around the items, one list style per list with the labels
// ListLabels shows, text:start-value where the numbering starts again and text:continue-list
// where a list goes on.
namespace OpenDocumentListWriter {

// Writes the document's lists into the content of the package Qt's writer made of it; a document
// without lists, or a content that is not what the writer makes of the document, stays as it is.
void addLists(std::vector<PackagePart>& parts, const QTextDocument& document);

} // namespace OpenDocumentListWriter

} // namespace Quorvandel
