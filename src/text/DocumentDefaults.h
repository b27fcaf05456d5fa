#pragma once

#include <QFont>

class QTextDocument;

namespace Quorvandel {

// The format a document has where its text sets none: the editor's Times New Roman, 8 points.
namespace DocumentDefaults {

QFont font();
void apply(QTextDocument& document);

} // namespace DocumentDefaults

} // namespace Quorvandel
