#pragma once

#include <QString>

namespace Quorvandel {

// The line that ends a printed page. The preview cuts the document into pages after it; the
// template preview of the options dialog shows markText() alone.
namespace PageMark {

// "Документ составлен и отпечатан с помощью программы Quorvandel"
QString markText();
// 25 underscores, markText(), 25 underscores: 111 characters.
QString line();

// The page mark is always written in this size; white when the project hides it.
constexpr int kPointSize = 6;

} // namespace PageMark

} // namespace Quorvandel
