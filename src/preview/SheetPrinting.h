#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
QT_END_NAMESPACE

namespace Quorvandel {

class PaginatedSheets;

// The print loop: the sheets the preview shows, one device page each, in one job.
namespace SheetPrinting {

struct SheetRange {
    int first = 1;
    int last = 0;
    bool operator==(const SheetRange&) const = default;
};

// The existing sheets of the range asked for. Raises a UserError that says why nothing would be
// printed: no sheet has text, the first sheet is after the last, or none of them exists.
SheetRange existingSheets(int from, int to, int sheetCount);

// Draws each sheet of `range` stretched over the device's page (the whole printable area), starting
// a new page between them. Every refusal of the device (the job cannot begin, a page cannot be
// added, the job cannot be finished) raises a UserError naming `deviceName`.
void print(QPagedPaintDevice& device, const PaginatedSheets& sheets, SheetRange range,
           bool numbered, const QString& deviceName);

} // namespace SheetPrinting

} // namespace Quorvandel
