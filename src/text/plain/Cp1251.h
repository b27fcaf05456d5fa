#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace Quorvandel {

// Windows-1251, the code page of every record, question file and plain-text document the
// program reads or writes. Our own table, so that it works on any Qt build with or without ICU.
namespace Cp1251 {

// Every byte decodes; the one byte the code page leaves undefined (0x98) becomes U+0098.
QString decode(QByteArrayView bytes);

// The byte of one character, or nothing when the code page has no such character.
std::optional<char> encodeChar(char16_t ch);

struct Encoded {
    QByteArray bytes;
    // Index in the text of the first character the code page lacks; -1 when all were encoded.
    qsizetype firstUnmappable = -1;
    bool ok() const { return firstUnmappable < 0; }
};

// Encodes the whole text; a character the code page lacks is reported, never replaced silently
// (its place in `bytes` holds '?' so that callers that may lose it can use the bytes as they are).
Encoded encode(QStringView text);

bool canEncode(QStringView text);

} // namespace Cp1251

} // namespace Quorvandel
