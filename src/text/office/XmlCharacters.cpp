/*
 * Checks raw XML bytes and turns checked ones into UTF-16. The two scans, firstBadUtf8() and
 * firstControl(), give the place of the first offending byte, and appendDecoded() leaves such
 * checks to its caller: it reads multi-byte sequences by their first byte alone. referenceAt()
 * serves both sides, since its length of 0 marks a bad reference when checking and its character
 * is what decoding writes. Nothing here keeps state.
 */
#include "text/office/XmlCharacters.h"

#include <QChar>

namespace Quorvandel {

namespace {

// Leaves out the surrogates D800 to DFFF, FFFE, FFFF and the control characters other than tab,
// line feed and carriage return, so a reference such as &#0; is refused as well.
bool isAllowed(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUnit(char16_t*& out, char32_t c) {
    if (c < 0x10000) {
        *out++ = char16_t(c);
    } else {
        *out++ = QChar::highSurrogate(c);
        *out++ = QChar::lowSurrogate(c);
    }
}

} // namespace

namespace XmlCharacters {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Reference referenceAt(const char* at, qsizetype available) {
    // Looks at 32 bytes at most, so text full of '&' without a ';' costs a short scan for each. A
    // ';' farther away counts as no reference.
    const char* end =
        static_cast<const char*>(std::memchr(at, ';', size_t(std::min<qsizetype>(available, 32))));
    if (end == nullptr)
        return {};
    const std::string_view name(at + 1, size_t(end - at - 1));
    const qsizetype length = end - at + 1;
    static constexpr struct {
        std::string_view name;
        char32_t character;
    } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& entity : kPredefined) {
        if (name == entity.name)
            return {entity.character, length};
    }
    if (name.size() < 2 || name[0] != '#')
        return {};
    // Only a small x marks hexadecimal: in &#X41; the X is taken for a decimal digit and refused.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return {};
    char32_t value = 0;
    for (const char d : digits) {
        int digit = -1;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        if (digit < 0)
            return {};
        value = value * (hex ? 16 : 10) + char32_t(digit);
        // Checked after each digit, so value cannot overflow however many digits follow. &#x41;
        // goes 4, then 4 * 16 + 1 = 65, the letter A.
        if (value > 0x10FFFF)
            return {};
    }
    if (!isAllowed(value))
        return {};
    return {value, length};
}

// Appends UTF-8 text, checked before, resolving its references when `references`.
void appendDecoded(QString& to, const char* text, qsizetype size, bool references) {
    const qsizetype start = to.size();
    to.resize(start + size); // never fewer bytes than UTF-16 units
    // Taken after the resize, which may move the string's buffer.
    char16_t* out = reinterpret_cast<char16_t*>(to.data()) + start;
    const char16_t* const first = out;
    qsizetype i = 0;
    while (i < size) {
        // The first byte alone picks the length, and the bytes after it are read without a bounds
        // check, hence the need for checked text. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        const uchar c = uchar(text[i]);
        if (c < 0x80) {
            if (c == '&' && references) {
                const Reference reference = referenceAt(text + i, size - i);
                appendUnit(out, reference.character);
                // A reference that does not resolve has length 0; stepping one byte at least keeps
                // the loop from standing still.
                i += std::max<qsizetype>(reference.length, 1);
            } else {
                *out++ = c;
                ++i;
            }
        } else if (c < 0xE0) {
            *out++ = char16_t((c & 0x1F) << 6 | (uchar(text[i + 1]) & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            *out++ = char16_t((c & 0x0F) << 12 | (uchar(text[i + 1]) & 0x3F) << 6 |
                              (uchar(text[i + 2]) & 0x3F));
            i += 3;
        } else {
            appendUnit(out, char32_t(c & 0x07) << 18 | char32_t(uchar(text[i + 1]) & 0x3F) << 12 |
                                char32_t(uchar(text[i + 2]) & 0x3F) << 6 |
                                (uchar(text[i + 3]) & 0x3F));
            i += 4;
        }
    }
    to.resize(start + (out - first));
}

// Where the first byte that is no UTF-8 is; -1 when all of it is.
qsizetype firstBadUtf8(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const uchar c = uchar(bytes[i]);
        int more = 0;
        char32_t value = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start an overlong form of ASCII, and 80 to BF only continue a
        // character, so none of them may come first.
        if (c >= 0xC2 && c < 0xE0) {
            more = 1;
            value = c & 0x1F;
        } else if (c >= 0xE0 && c < 0xF0) {
            more = 2;
            value = c & 0x0F;
        } else if (c >= 0xF0 && c < 0xF5) {
            more = 3;
            value = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the input is reported at its first byte, before the
        // missing bytes are read.
        if (i + more >= size)
            return i;
        for (int k = 1; k <= more; ++k) {
            const uchar next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            value = value << 6 | (next & 0x3F);
        }
        // The least value that needs this many bytes: E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return i;
        i += more + 1;
    }
    return -1;
}

// Where the first control character XML does not allow is; -1 when there is none. Eight bytes
// at a time: most parts have no control character but line ends and tabs.
qsizetype firstControl(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHighs = 0x8080808080808080ULL;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        // Copied, since the data need not be aligned for a 64-bit read.
        std::memcpy(&word, data + i, 8);
        // a byte below 0x20 sets its high bit here (bytes of 0x80 and above are left out)
        if (((word - kOnes * 0x20) & ~word & kHighs) == 0)
            continue;
        // Tabs and line ends set the bit too (0x09 - 0x20 gives 0xE9), and a borrow from a lower
        // byte can mark a plain space, so the bytes are now looked at singly.
        for (qsizetype k = i; k < i + 8; ++k) {
            const uchar c = uchar(data[k]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return k;
        }
    }
    for (; i < size; ++i) {
        const uchar c = uchar(data[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return i;
    }
    return -1;
}

// The encoding the XML declaration names; empty when it names none.
QByteArray declaredEncoding(QByteArrayView part) {
    if (!part.startsWith("<?xml"))
        return {};
    const qsizetype end = part.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArrayView declaration = part.first(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    // 8 is the length of "encoding"; spaces and equals signs after it are passed over up to the
    // opening quote.
    qsizetype i = at + 8;
    while (i < end && (isXmlSpace(declaration[i]) || declaration[i] == '='))
        ++i;
    if (i >= end || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0)
        return {};
    return declaration.sliced(i + 1, close - i - 1).toByteArray();
}

} // namespace XmlCharacters

} // namespace Quorvandel
