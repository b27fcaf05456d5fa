/*
 * Makes 8-point Times New Roman the default font of a document, for text that names no font.
 */
#include "text/DocumentDefaults.h"

#include <QTextDocument>

namespace Quorvandel {

namespace DocumentDefaults {

QFont font() {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(8);
    return f;
}

void apply(QTextDocument& document) {
    document.setDefaultFont(font());
}

} // namespace DocumentDefaults

} // namespace Quorvandel
