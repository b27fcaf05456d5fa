#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Word (.docx) and OpenDocument (.odt) documents, told apart by what their zip archive holds,
// read into the editor's document, into lines or into a count of lines. Every failure (a damaged
// or hostile archive, a zip of something else, broken XML) raises UserError with a message for
// the user and leaves the target as it was.
namespace OfficeDocuments {

// Whether the bytes are a zip archive, which only these documents are among the files read.
bool isPackage(QByteArrayView bytes);

// `notes` gains what was read only in part (a picture of a kind not shown, ...).
void read(const QByteArray& bytes, QTextDocument& document, QStringList& notes);
void read(const QByteArray& bytes, FormattedLines& lines, QStringList& notes);
int countLines(const QByteArray& bytes);

} // namespace OfficeDocuments

} // namespace Quorvandel
