#pragma once

#include <QStringList>

namespace Quorvandel {

// The lines of a usable template: a title line, the caption line with the line after it, the
// four question placeholders, an empty line and the signature.
inline QStringList schoolTemplateLines() {
    return {
        QStringLiteral("Школа № 5"),    QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N"),
        QStringLiteral("по физике"),    QStringLiteral("1----"),
        QStringLiteral("2----"),        QStringLiteral("3----"),
        QStringLiteral("4----"),        QString(),
        QStringLiteral("Учитель ____"),
    };
}

} // namespace Quorvandel
