#pragma once

#include <QByteArray>

class QTextDocument;

namespace Quorvandel {

// The lists of a document in the OpenDocument Text that Qt's writer makes of it. Qt writes the
// items of a list without the list around them and knows no start values, no Cyrillic letters,
// no list that goes on after other paragraphs and no label that hangs: its package is written
// again with text:list elements around the items, one list style per list with the labels
// ListLabels shows, text:start-value where the numbering starts again and text:continue-list
// where a list goes on.
namespace OpenDocumentListWriter {

// The package with the document's lists; a document without lists, or a package that is not
// what Qt's writer makes of the document, is given back as it is.
QByteArray withLists(const QByteArray& package, const QTextDocument& document);

} // namespace OpenDocumentListWriter

} // namespace Quorvandel
