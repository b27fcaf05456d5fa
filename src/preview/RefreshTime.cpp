#include "preview/RefreshTime.h"

namespace Quorvandel {

QString refreshTimeText(qint64 milliseconds) {
    const qint64 ms = qMax<qint64>(0, milliseconds);
    const qint64 hours = ms / 3'600'000;
    const qint64 seconds = ms / 1000 % 3600;
    const QString fraction =
        QStringLiteral("%1,%2 сек").arg(seconds).arg(ms % 1000, 3, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("Время работы: %1 ч %2").arg(hours).arg(fraction);
    return QStringLiteral("Время работы: ") + fraction;
}

} // namespace Quorvandel
