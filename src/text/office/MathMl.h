#pragma once

#include "text/office/LinearMath.h"
#include "text/office/XmlReader.h"

#include <QByteArray>

namespace Quorvandel {

// Formulas in MathML, as OpenDocument keeps them (the content of a formula object, or inline in a
// flat document), read as linear text. LibreOffice writes the formula's presentation with its
// StarMath source as an annotation; the source is read when the presentation shows nothing.
namespace MathMl {

// Whether the element the reader stands on is MathML's math.
bool isMath(const XmlReader& xml);

// Reads the math element the reader stands on to its end. Nesting deeper than the reader
// follows is read as the plain text of the part around it.
LinearMath::Linear read(XmlReader& xml);

// A formula object's content part: the formula it holds; empty when it holds none (a chart) or
// does not read.
LinearMath::Linear readPart(const QByteArray& part);

} // namespace MathMl

} // namespace Quorvandel
