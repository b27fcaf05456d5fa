#include "support/DocumentLines.h"

#include <QTextBlock>
#include <QTextDocument>

QStringList linesOf(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}
