/*
 * Maps RTF font charsets to code pages and decodes bytes of the chosen page one at a time.
 * setCodePage settles on one of three routes, which feed then tries in order: a 128-entry table
 * for the upper half, a stateful Qt decoder, or a count of lead and trail bytes that yields U+FFFD
 * per character.
 */
#include "text/plain/CodePages.h"

#include "text/plain/CodePageTables.h"
#include "text/plain/Cp1251.h"

#include <array>

namespace Quorvandel {

namespace CodePages {
namespace {

// Built on the first call by decoding each byte from 0x80 to 0xFF alone; being static, the table
// outlives every decoder that keeps its pointer.
const char16_t* cp1251UpperHalf() {
    static const auto table = [] {
        std::array<char16_t, 128> t{};
        for (int i = 0; i < 128; ++i) {
            const char byte = static_cast<char>(0x80 + i);
            t[i] = Cp1251::decode(QByteArrayView(&byte, 1)).at(0).unicode();
        }
        return t;
    }();
    return table.data();
}

const char16_t* singleByteTable(int codePage) {
    if (codePage == 1251)
        return cp1251UpperHalf();
    return CodePageTables::upperHalf(codePage);
}

const char* multiByteName(int codePage) {
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case kUtf8:
        return "UTF-8";
    default:
        return nullptr;
    }
}

bool isLeadByte(int codePage, unsigned char b) {
    // Under 932 the bytes 0xA0 to 0xDF stand alone, so 0xB1 gives one U+FFFD at once; under 936 it
    // waits for a trail byte.
    if (codePage == 932)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

// Test for 0 before calling setCodePage, which would take it as a page number and not keep the
// current page.
int forCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 2: // symbol fonts: the bytes are glyph numbers, shown best through the Latin page
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

ByteDecoder::ByteDecoder() {
    setCodePage(1252);
}

void ByteDecoder::setCodePage(int codePage) {
    // Naming the page already in force keeps a half-read character; only a real change drops it.
    if (codePage == m_codePage)
        return;
    m_codePage = codePage;
    m_pendingLead = -1;
    m_table = singleByteTable(codePage);
    m_multiByteUsable = false;
    if (m_table)
        return;
    if (const char* name = multiByteName(codePage)) {
        m_multiByte = QStringDecoder(name);
        m_multiByteUsable = m_multiByte.isValid();
        return;
    }
    m_table = singleByteTable(1252); // a page we do not know reads as the Latin one
}

void ByteDecoder::feed(unsigned char byte, QString& out) {
    if (m_table) {
        out.append(QChar(byte < 0x80 ? char16_t(byte) : m_table[byte - 0x80]));
        return;
    }
    if (m_multiByteUsable) {
        const char c = static_cast<char>(byte);
        // The decoder holds an incomplete sequence between calls, so this may append nothing.
        out.append(m_multiByte.decode(QByteArrayView(&c, 1)));
        return;
    }
    if (m_pendingLead >= 0) {
        // Any byte after a lead counts as its trail, even ASCII: 0x81 0x41 gives a single U+FFFD.
        m_pendingLead = -1;
        out.append(QChar::ReplacementCharacter);
    } else if (byte >= 0x80 && isLeadByte(m_codePage, byte)) {
        m_pendingLead = byte;
    } else {
        out.append(QChar(byte < 0x80 ? char16_t(byte) : char16_t(QChar::ReplacementCharacter)));
    }
}

void ByteDecoder::reset() {
    m_pendingLead = -1;
    if (m_multiByteUsable)
        m_multiByte.resetState();
}

} // namespace CodePages

} // namespace Quorvandel
