#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class QTextDocument;

namespace Quorvandel {

class FormattedLines;

// Every kind of file the program's dialogs and command line name, and what the program knows of
// each: how it is recognised, read and written. A new format is one row here and its reader or
// writer; the dialogs, the document loader and the command line take it from the table.
namespace DocumentFormats {

enum class Kind { Project, Rtf, PlainText, LanguageResources, QuestionFile, Word, OpenDocument };

// A way of reading documents. Each function answers false (a count below 0) when the bytes are
// not of its kind, so that the next reader may try; one that recognises its kind but finds the
// file damaged raises UserError.
struct Reader {
    bool (*toDocument)(const QByteArray& bytes, QTextDocument& document, QStringList& notes);
    bool (*toLines)(const QByteArray& bytes, FormattedLines& lines, QStringList& notes);
    int (*countLines)(const QByteArray& bytes);
};

using Writer = QByteArray (*)(const QTextDocument& document);

struct Format {
    Kind kind;
    QLatin1StringView extension; // with its dot, in lower case
    // The entries of the open and the save dialog; empty where the dialog does not list it.
    QString openCaption{};
    QString saveCaption{};
    // What a message calls files of this kind ("документы Word").
    QString name{};
    // Read as this kind by content, whatever the file is named (a zip package is a Word or
    // OpenDocument document); other kinds are read by the name's extension first.
    bool recognisedByContent = false;
    const Reader* reader = nullptr; // none: not a document (a project)
    Writer writer = nullptr;        // none: documents are read in it but never written
    // How the command line's usage names what the writer produces, where that is not RTF.
    QString writtenAs{};
    bool keepsFormatting = false;
    bool amongTextFiles = false;       // in the open dialog's "all text files"
    bool opensFromCommandLine = false; // a file named at start or handed over opens
    bool isDocument() const { return reader != nullptr; }
};

std::span<const Format> all();
const Format& of(Kind kind);
// The format of exactly this name's extension; nullptr for any other name.
const Format* named(const QString& path);
bool is(const QString& path, Kind kind);
// The document format a file of this name is read and written in: that of its extension, or the
// question files' (RTF) for any other name, a project's included.
const Format& documentFormatOf(const QString& path);
// The format a document is saved in unless the user chooses another.
const Format& editorFormat();
// The table's rows with the program's own format first, as lists of formats name them.
std::vector<const Format*> ownFirst();
// The extensions of the formats that answer yes, the program's own first: ".vop, .rtf или .odt".
QString extensionList(bool (*which)(const Format& format));

// The message that refuses writing a document in a format that has no writer.
QString unwritable(const Format& format);

} // namespace DocumentFormats

} // namespace Quorvandel
