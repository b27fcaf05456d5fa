#include "preview/FitNote.h"

#include <QStringList>

namespace Quorvandel {

namespace {

QString onSheets(const QList<int>& sheets) {
    return (sheets.size() == 1 ? QStringLiteral("на листе ") : QStringLiteral("на листах ")) +
           sheetRuns(sheets);
}

} // namespace

QString sheetRuns(const QList<int>& sheets) {
    QStringList runs;
    for (qsizetype i = 0; i < sheets.size();) {
        qsizetype j = i;
        while (j + 1 < sheets.size() && sheets.at(j + 1) == sheets.at(j) + 1)
            ++j;
        if (j == i)
            runs << QString::number(sheets.at(i));
        else
            runs << QStringLiteral("%1–%2").arg(sheets.at(i)).arg(sheets.at(j));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

QString fitNote(const QList<int>& shrunkSheets, const QList<int>& cutSheets) {
    QStringList parts;
    if (!shrunkSheets.isEmpty())
        parts << QStringLiteral("Уменьшены, чтобы уместиться: страницы ") + onSheets(shrunkSheets);
    if (!cutSheets.isEmpty())
        parts << QStringLiteral("Не уместились и в половину размера, разрезаны: страницы ") +
                     onSheets(cutSheets);
    return parts.join(QStringLiteral("; "));
}

} // namespace Quorvandel
