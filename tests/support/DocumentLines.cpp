#include "support/DocumentLines.h"

#include "text/FormattedLines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace Quorvandel {

QStringList linesOf(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

void setPlainLines(FormattedLines& lines, const QStringList& text) {
    lines.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0)
            lines.endLine();
        lines.appendText(text[i], QTextCharFormat());
    }
}

void copyAllLines(const FormattedLines& lines, QTextDocument& document) {
    QTextCursor cursor(&document);
    for (int line = 0; line < lines.lineCount(); ++line) {
        if (line > 0)
            cursor.insertBlock();
        lines.insertLine(cursor, line, 0);
    }
}

namespace {

// The character format of every character of the block, in order.
QList<QTextCharFormat> characterFormats(const QTextBlock& block) {
    QList<QTextCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextCharFormat format = it.fragment().charFormat();
        format.clearProperty(QTextFormat::ImageName);
        for (int i = 0; i < it.fragment().length(); ++i)
            formats << format;
    }
    return formats;
}

} // namespace

QString differenceFromDocument(const FormattedLines& lines, const QTextDocument& document) {
    if (lines.lineCount() != document.blockCount())
        return QStringLiteral("%1 lines, %2 blocks")
            .arg(lines.lineCount())
            .arg(document.blockCount());
    QTextDocument copy;
    copyAllLines(lines, copy);
    if (copy.blockCount() != document.blockCount())
        return QStringLiteral("the copy has %1 blocks").arg(copy.blockCount());
    QTextBlock copied = copy.begin();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), copied = copied.next()) {
        const int line = b.blockNumber();
        if (lines.lineText(line) != b.text())
            return QStringLiteral("line %1: \"%2\", block \"%3\"")
                .arg(line)
                .arg(lines.lineText(line), b.text());
        if (copied.text() != b.text())
            return QStringLiteral("line %1 copied as \"%2\"").arg(line).arg(copied.text());
        const QList<QTextCharFormat> expected = characterFormats(b);
        const QList<QTextCharFormat> actual = characterFormats(copied);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (actual[i] != expected[i])
                return QStringLiteral("line %1, character %2: another format").arg(line).arg(i);
        }
    }
    return {};
}

} // namespace Quorvandel
