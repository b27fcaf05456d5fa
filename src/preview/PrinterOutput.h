#pragma once

#include "preview/PrintSettings.h"
#include "preview/SheetGeometry.h"
#include "preview/SheetPrinting.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QPrinter;
class QTextDocument;
QT_END_NAMESPACE

namespace Quorvandel {

class PaginatedSheets;

// The printer's side of printing: its page geometry, the settings it takes, and the print loop
// run on it. Pagination and rendering stay with the sheets.
namespace PrinterOutput {

// The printable area in the printer's current orientation, at its resolution.
PageArea pageArea(const QPrinter& printer);
// A PDF file of A4 sheets at 600 dpi, the whole paper printable: the printer of a machine
// without one, and of the command line.
void setUpPdf(QPrinter& printer, const QString& fileName);
// The orientation and the copy count (at least one); the printer makes the copies.
void applySettings(QPrinter& printer, const PrintSettings& settings);
// What messages call the printer: its name, or the file it writes.
QString nameOf(const QPrinter& printer);
// One job of the sheets in `range`. A PDF file is written whole or not at all.
void print(QPrinter& printer, const PaginatedSheets& sheets, SheetPrinting::SheetRange range,
           bool numbered);
// Every sheet of the document, as the preview shows it with these settings, into a PDF file that
// is written whole or not at all.
void writePdf(const QTextDocument& document, const PrintSettings& settings,
              const QString& fileName);

} // namespace PrinterOutput

} // namespace Quorvandel
