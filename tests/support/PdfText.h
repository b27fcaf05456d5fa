#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace Quorvandel {

// What poppler's tools read from a PDF file; they must be installed (poppler-utils).
namespace PdfText {

bool available();
// The number of pages; -1 when the file cannot be read.
int pageCount(const QString& pdf);
// The text of page `page` (1-based).
QString pageText(const QString& pdf, int page);
// The height in points of the first word on page `page`; 0 when there is none.
double firstWordHeight(const QString& pdf, int page);
// Page `page` as a grey picture at `dpi`; null when it cannot be drawn.
QImage pageImage(const QString& pdf, int page, int dpi);
// The first page's size in points.
QSizeF pageSize(const QString& pdf);

} // namespace PdfText

} // namespace Quorvandel
