#pragma once

#include <QString>

#include <cstdio>

namespace Quorvandel {

namespace Console {

// Writes the text as UTF-8, whatever the locale, and flushes it.
void print(FILE* stream, const QString& text);

} // namespace Console

} // namespace Quorvandel
