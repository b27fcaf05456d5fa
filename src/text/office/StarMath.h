#pragma once

#include "text/office/LinearMath.h"

#include <QStringView>

namespace Quorvandel {

// The source text of a LibreOffice formula ("{a+b} over c", "sum from{i=1} to n i",
// "int from 0 to 1 x dx"), read as linear text. Formatting commands (bold, color, size, font)
// are passed over; what the parser does not know reads as the text it is.
namespace StarMath {

LinearMath::Linear read(QStringView source);

} // namespace StarMath

} // namespace Quorvandel
