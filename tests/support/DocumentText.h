#pragma once

#include <QString>
#include <QTextDocument>

namespace Quorvandel {

// The document's raw text (pictures as U+FFFC, breaks inside a line as U+2028) with '\n' between
// its blocks.
inline QString documentText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace Quorvandel
