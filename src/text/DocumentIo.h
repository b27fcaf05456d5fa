#pragma once

#include <QString>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Whole-document load and save by the file name's extension: ".txt" (any case) is plain text in
// Windows-1251, every other extension RTF; documents are also saved as OpenDocument Text (".odt"),
// which is not read.
namespace DocumentIo {

bool isPlainTextPath(const QString& path);
bool isOpenDocumentPath(const QString& path);

// Reads the file in the format of its extension, or in the other format when that fails. A file
// that cannot be opened raises the system's IoError, and so does one that is no regular file or
// is larger than FileIo::kMaxDocumentBytes; one that neither format reads raises
// UserError("Сбой при Load Stream"). On failure the document is left as it was; on success it is
// unmodified and has no undo history.
void load(const QString& path, QTextDocument& document);
// The same for a file that is rich text whatever its extension (a template saved as .txt): RTF
// first, plain text when it is not RTF.
void loadRichText(const QString& path, QTextDocument& document);
// The same, read as lines: what load() gives a document, without its paragraph formats.
void load(const QString& path, FormattedLines& lines);

// The number of lines (paragraphs, a final empty one not counted) load() would give the document,
// found without building one; raises what load() raises.
int lineCount(const QString& path);

// Writes the document in the format of the extension through a temporary file, so that a failed
// save leaves the old file whole. A file that cannot be created, a device or pipe in the file's
// place and a full disk raise the system's IoError; any other failed write raises
// UserError("Сбой при Save Stream").
void save(const QString& path, const QTextDocument& document);
// The same, as RTF whatever the extension (templates are rich text also when named .txt).
void saveAsRtf(const QString& path, const QTextDocument& document);

} // namespace DocumentIo

} // namespace Quorvandel
