#pragma once

#include <QString>
#include <QStringDecoder>

namespace Quorvandel {

// Decoding of the bytes an RTF file writes as \'hh or as raw 8-bit text, by the code page of the
// font in force. Single-byte pages use tables of our own, so that they work on every Qt build;
// double-byte pages need a Qt built with ICU and otherwise read as U+FFFD per character.
namespace CodePages {

constexpr int kUtf8 = 65001;

// The code page a font's \fcharset stands for; 0 when the charset names none (DEFAULT_CHARSET and
// unknown values), so that the document's code page applies.
int forCharset(int charset);

// Turns a stream of bytes of one code page at a time into text. Feeding a lead byte of a
// double-byte page returns nothing until its trail byte comes.
class ByteDecoder {
public:
    ByteDecoder();
    void setCodePage(int codePage);
    int codePage() const { return m_codePage; }
    // Appends what the byte completes to `out`.
    void feed(unsigned char byte, QString& out);
    // The character of a byte of a single-byte page (the page has a table).
    bool isSingleByte() const { return m_table != nullptr; }
    char16_t decodeSingle(unsigned char byte) const {
        return byte < 0x80 ? char16_t(byte) : m_table[byte - 0x80];
    }
    // Drops a half-read character (a brace or a control word came between its bytes).
    void reset();

private:
    int m_codePage = 0;
    const char16_t* m_table = nullptr;
    QStringDecoder m_multiByte;
    bool m_multiByteUsable = false;
    int m_pendingLead = -1; // multi-byte page without a decoder: lead byte waiting for its trail
};

} // namespace CodePages

} // namespace Quorvandel
