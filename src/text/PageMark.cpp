#include "text/PageMark.h"

namespace Quorvandel {

namespace PageMark {

QString markText() {
    return QStringLiteral("Документ составлен и отпечатан с помощью программы Quorvandel");
}

QString line() {
    static const QString underscores(25, QLatin1Char('_'));
    return underscores + markText() + underscores;
}

} // namespace PageMark

} // namespace Quorvandel
