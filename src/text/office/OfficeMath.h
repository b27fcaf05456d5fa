#pragma once

#include "text/office/LinearMath.h"
#include "text/office/XmlReader.h"

#include <functional>

namespace Quorvandel {

// Word's equations (Office Math, the m: vocabulary of a Word document) read as linear text.
namespace OfficeMath {

// Reads the character properties of a run or of a structure's signs (a w:rPr, the reader on its
// start) to their end and gives a number for their style, which the pieces of text they format
// carry; 0 is the style of the equation's surroundings.
using RunStyles = std::function<int(XmlReader& xml)>;

// Reads the equation the reader stands on (m:oMathPara, m:oMath or any part of one) to its end
// as linear text. The equations of a displayed group go on lines of their own. Nesting deeper
// than the reader follows is read as plain text of the part around it.
LinearMath::Linear read(XmlReader& xml, const RunStyles& runStyles);

// The equation a picture stands for in a document Word keeps compatible with its versions before
// 2007: the `equationxml` attribute of its VML shape, a small document holding the equation.
// Empty when it holds none or does not read.
LinearMath::Linear readEquationXml(QStringView equationXml);

} // namespace OfficeMath

} // namespace Quorvandel
