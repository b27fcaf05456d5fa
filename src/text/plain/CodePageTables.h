#pragma once

namespace Quorvandel {

// Upper halves (bytes 0x80 to 0xFF) of the single-byte code pages an RTF file may name besides
// Windows-1251; generated from Python's codecs by scripts/gen-codepage-tables.py.
namespace CodePageTables {

// 128 code points, or nullptr when the code page has no table here.
const char16_t* upperHalf(int codePage);

} // namespace CodePageTables

} // namespace Quorvandel
