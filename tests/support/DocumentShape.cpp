#include "support/DocumentShape.h"

#include "text/FormattedLines.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

namespace Quorvandel {

QString documentShape(const QTextDocument& document) {
    QStringList out;
    QTextFrame* root = document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            QStringList rows;
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    QStringList paragraphs;
                    for (auto in = cell.begin(); !in.atEnd(); ++in)
                        paragraphs << in.currentBlock().text();
                    cells << paragraphs.join(u'+') + (cell.columnSpan() > 1 || cell.rowSpan() > 1
                                                          ? QStringLiteral("(%1x%2)")
                                                                .arg(cell.rowSpan())
                                                                .arg(cell.columnSpan())
                                                          : QString());
                }
                rows << cells.join(u'|');
            }
            out << u'[' + rows.join(u'/') + u']';
        } else if (it.currentBlock().isValid()) {
            out << it.currentBlock().text();
        }
    }
    return out.join(u'\n');
}

QList<QTextImageFormat> documentImages(const QTextDocument& document) {
    QList<QTextImageFormat> images;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
        }
    }
    return images;
}

QString linesText(const FormattedLines& lines) {
    QStringList out;
    for (int i = 0; i < lines.lineCount(); ++i)
        out << lines.lineText(i);
    return out.join(u'\n');
}

} // namespace Quorvandel
