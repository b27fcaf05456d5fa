#pragma once

#include <QByteArray>

#include <vector>

class QTextBlock;
class QTextList;

namespace Quorvandel {

// The lists of a document as RTF: each QTextList is a list of the list table, which Word and
// LibreOffice number (\listtable, \listoverridetable, \lsN and \ilvlN); each item also carries the
// paragraph numbering of Word 95 and the rich-edit control (\pn), and its label as readers
// without lists show it (\pntext).
namespace RtfListWriter {

// \listtable and \listoverridetable of the lists, list N of the vector having \lsN+1.
QByteArray tables(const std::vector<const QTextList*>& lists);

// The paragraph properties of an item of the list that tables() numbers `number`: its list and
// level, and its \pn group.
QByteArray paragraphProperties(const QTextList& list, int number);

// The \pntext group of the block's label.
QByteArray labelGroup(const QTextBlock& block);

// The twips the label takes before the text (its hanging indent), which the block's first line
// leaves it in a QTextDocument but not in RTF.
int hangTwips(const QTextList& list);

} // namespace RtfListWriter

} // namespace Quorvandel
