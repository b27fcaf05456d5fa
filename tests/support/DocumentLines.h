#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// The text of every line (paragraph) of a document, in order.
QStringList linesOf(const QTextDocument& document);

// Lines of plain text, in no format of their own.
void setPlainLines(FormattedLines& lines, const QStringList& text);

// Copies every line into the empty document, one block each, as a reader of the same file would
// have built it (paragraph formats aside).
void copyAllLines(const FormattedLines& lines, QTextDocument& document);

// Where the lines differ from the document a reader built of the same file, in line count, text,
// or the character format of any character (pictures compared without their unique names);
// empty when they agree.
QString differenceFromDocument(const FormattedLines& lines, const QTextDocument& document);

} // namespace Quorvandel
