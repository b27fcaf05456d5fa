#pragma once

#include "preview/PrintSettings.h"

#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

struct CommandLine;

// The command-line modes that work on files without a window (--convert, --info, --generate,
// --export). They print UTF-8 on stdout, a failure on stderr, and return the exit code.
namespace HeadlessCommands {

// Prints a document's sheets into a PDF file, as the preview shows them with these settings. The
// printer lives above this library, so the program hands it in.
using PdfExport =
    std::function<void(const QTextDocument&, const PrintSettings&, const QString& pdfPath)>;

int run(const CommandLine& command, int& argc, char** argv, const PdfExport& exportPdf);

} // namespace HeadlessCommands

} // namespace Quorvandel
