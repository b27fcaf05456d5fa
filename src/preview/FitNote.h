#pragma once

#include <QList>
#include <QString>

namespace Quorvandel {

// What the preview's status line says of the sheets whose pages were laid out smaller to fit
// their slots, and of those whose pages did not fit even at half their size and were cut;
// empty when there are none.
QString fitNote(const QList<int>& shrunkSheets, const QList<int>& cutSheets);

// Rising sheet numbers as a list of runs: "1–3, 5, 7–8".
QString sheetRuns(const QList<int>& sheets);

} // namespace Quorvandel
