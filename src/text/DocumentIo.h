#pragma once

#include "platform/FileIo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Whole-document load and save, in the formats of DocumentFormats: a Word or OpenDocument
// document is read by its content whatever its name, other files by the name's extension (RTF
// for a name of no known format), each in the other formats when that fails. Documents are
// saved in their extension's format, RTF for any other name.
namespace DocumentIo {

// Reads a Word or OpenDocument document as such, and any other file in the format of its
// extension, or in the other format when that fails. A file that cannot be opened raises the
// system's IoError, and so does one that is no regular file or is larger than
// FileIo::kMaxDocumentBytes; a damaged or hostile Word or OpenDocument document raises UserError
// saying what is wrong; one that neither RTF nor plain text reads raises
// UserError("Сбой при Load Stream"). On failure the document is left as it was; on success it is
// unmodified and has no undo history, and `notes` holds what was read only in part.
void load(const QString& path, QTextDocument& document, QStringList* notes = nullptr);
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
// The same, refusing with nothing written a document larger than `limit` bytes, by default what the
// program reads back (FileIo::kMaxDocumentBytes): a document converted must open again.
void saveReadable(const QString& path, const QTextDocument& document,
                  qint64 limit = FileIo::kMaxDocumentBytes);
// The bytes save() writes for a file of this name; raises what save() raises before it writes.
QByteArray encode(const QString& path, const QTextDocument& document);
// The same, as RTF whatever the extension (templates are rich text also when named .txt).
void saveAsRtf(const QString& path, const QTextDocument& document);

} // namespace DocumentIo

} // namespace Quorvandel
