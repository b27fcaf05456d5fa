#include "support/WordsInOrder.h"

#include <QRegularExpression>

#include <algorithm>

namespace Quorvandel {

namespace WordsInOrder {

QStringList wordsOf(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured().toCaseFolded();
    return words;
}

QString withoutListLabels(const QString& text) {
    static const QRegularExpression label(
        QStringLiteral(
            "^(\\s*)(?:[0-9]+(?:\\.[0-9]+)*[.)]|[a-zA-Zа-яА-Я][.)]|[IVXLCDMivxlcdm]+[.)]|["
            "•◦▪\\-–*])(?:[ \\t]|$)"),
        QRegularExpression::MultilineOption);
    QString stripped = text;
    stripped.replace(label, QStringLiteral("\\1"));
    return stripped;
}

QStringList numberLabelsOf(const QString& text) {
    static const QRegularExpression label(
        QStringLiteral("^[^\\p{L}\\p{N}\\n]*([0-9]+(?:\\.[0-9]+)*[.)]|[a-zA-Zа-яА-Я][.)]|"
                       "[IVXLCDMivxlcdm]+[.)])(?:[ \\t]|$)"),
        QRegularExpression::MultilineOption);
    QStringList labels;
    for (auto it = label.globalMatch(text); it.hasNext();)
        labels << it.next().captured(1);
    return labels;
}

double inOrderShare(const QStringList& expected, const QStringList& actual, int run) {
    if (expected.isEmpty())
        return 1;
    auto sameRun = [&](qsizetype e, qsizetype a) {
        for (qsizetype k = 0; k < run && e + k < expected.size(); ++k) {
            if (a + k >= actual.size() || actual[a + k] != expected[e + k])
                return false;
        }
        return true;
    };
    qsizetype at = 0;
    qsizetype found = 0;
    for (qsizetype e = 0; e < expected.size(); ++e) {
        const qsizetype limit = std::min(actual.size(), at + 400);
        for (qsizetype i = at; i < limit; ++i) {
            if (sameRun(e, i)) {
                ++found;
                at = i + 1;
                break;
            }
        }
    }
    return double(found) / double(expected.size());
}

} // namespace WordsInOrder

} // namespace Quorvandel
