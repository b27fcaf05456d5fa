#include "preview/SheetPrinting.h"

#include "platform/UserError.h"
#include "preview/PaginatedSheets.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace Quorvandel {

namespace SheetPrinting {

SheetRange existingSheets(int from, int to, int sheetCount) {
    if (sheetCount < 1)
        throw UserError(QStringLiteral("Печатать нечего: ни на одном листе нет текста"));
    if (from > to)
        throw UserError(
            QStringLiteral(
                "Первый лист диапазона (%1) стоит после последнего (%2): печатать нечего")
                .arg(from)
                .arg(to));
    const SheetRange range{qMax(from, 1), qMin(to, sheetCount)};
    if (range.first > range.last)
        throw UserError(QStringLiteral("Листов с %1 по %2 нет: в документе листов %3")
                            .arg(from)
                            .arg(to)
                            .arg(sheetCount));
    return range;
}

void print(QPagedPaintDevice& device, const PaginatedSheets& sheets, SheetRange range,
           bool numbered, const QString& deviceName) {
    const QString name = shownPath(deviceName);
    QPainter painter;
    if (!painter.begin(&device))
        throw UserError(
            QStringLiteral("Не удалось начать печать: «%1» не принимает задание").arg(name));
    const QRectF page(0, 0, device.width(), device.height());
    for (int s = range.first; s <= range.last; ++s) {
        sheets.drawSheet(painter, s, numbered, page);
        if (s < range.last && !device.newPage()) {
            painter.end();
            throw UserError(QStringLiteral("Печать на «%1» прервана: не удалось начать лист %2")
                                .arg(name)
                                .arg(s + 1));
        }
    }
    if (!painter.end())
        throw UserError(QStringLiteral("Не удалось завершить печать на «%1»").arg(name));
}

} // namespace SheetPrinting

} // namespace Quorvandel
