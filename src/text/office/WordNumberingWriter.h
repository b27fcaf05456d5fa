#pragma once

#include <QByteArray>

#include <vector>

class QTextList;
class QXmlStreamWriter;

namespace Quorvandel {

// The lists of a document as Word numbers them (word/numbering.xml): each QTextList is a list
// definition (w:abstractNum) of nine levels alike, with the label ListLabels shows (its kind, the
// prefix with the numbers of the levels above it, the suffix or the bullet) and the number of its
// first item, and one instance (w:num) that the list's items name.
namespace WordNumberingWriter {

// The numbering part of the lists, list N of the vector being instance N + 1.
QByteArray part(const std::vector<const QTextList*>& lists);

// The w:numPr of an item of the list that part() numbers `instance`.
void writeItem(QXmlStreamWriter& xml, const QTextList& list, int instance);

} // namespace WordNumberingWriter

} // namespace Quorvandel
