#pragma once

#include <QByteArray>

class QTextDocument;

namespace Quorvandel {

// Writes a QTextDocument as RTF in the manner of the Windows rich-edit control: Windows-1251 text
// (\'hh escapes, \uN for characters the code page lacks), one \par between paragraphs and none
// after the last, the formatting RtfReader reads, pictures as PNG or in the form they were read
// in, and lists with their labels (see RtfListWriter).
namespace RtfWriter {

QByteArray toRtf(const QTextDocument& document);

} // namespace RtfWriter

} // namespace Quorvandel
