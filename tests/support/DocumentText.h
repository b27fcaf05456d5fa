#pragma once

#include "text/ListLabels.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace Quorvandel {

// The document's raw text (pictures as U+FFFC, breaks inside a line as U+2028) with '\n' between
// its blocks.
inline QString documentText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The document as a reader sees it: each line with its list label, if any, and a blank before its
// text, as LibreOffice writes a document's text.
inline QString shownText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        const QString label = ListLabels::labelText(block);
        if (!label.isEmpty())
            text += label + u' ';
        text += block.text();
    }
    return text;
}

} // namespace Quorvandel
