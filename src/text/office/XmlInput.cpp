/*
 * Looks a part over for elements with too many attributes or namespace declarations, then opens a
 * Qt reader on what comes before the first of them. The look-over is a light scan, not a parse: it
 * finds each '<', passes over comments, CDATA, instructions and declarations, and keeps a stack of
 * declaration counts for the open elements. The scan is written once as templates over a unit
 * type, ByteUnits or Utf16Units, which hides the encoding and maps an index back to a byte offset.
 */
#include "text/office/XmlInput.h"

#include <cstring>
#include <vector>

namespace Quorvandel {

namespace {

// The part as a sequence of characters, of which only ASCII matters here.
class ByteUnits {
public:
    explicit ByteUnits(QByteArrayView bytes)
        : m_bytes(bytes) {}
    qsizetype size() const { return m_bytes.size(); }
    // Gives 0 past the end, so that callers can look ahead without a bounds check of their own.
    char32_t at(qsizetype i) const { return i < size() ? uchar(m_bytes[i]) : 0; }
    qsizetype find(char c, qsizetype from) const {
        if (from >= size())
            return -1;
        const void* found = std::memchr(m_bytes.data() + from, c, size_t(size() - from));
        return found ? static_cast<const char*>(found) - m_bytes.data() : -1;
    }
    qsizetype byteOffset(qsizetype i) const { return i; }

private:
    QByteArrayView m_bytes;
};

// The same view over UTF-16, one 16-bit unit at a time. Halves of a surrogate pair count as two
// units, and neither can equal an ASCII character. An odd last byte is left out by size().
class Utf16Units {
public:
    Utf16Units(QByteArrayView bytes, bool bigEndian)
        : m_bytes(bytes)
        , m_high(bigEndian ? 0 : 1) {}
    qsizetype size() const { return m_bytes.size() / 2; }
    char32_t at(qsizetype i) const {
        if (i >= size())
            return 0;
        // m_high is the place of the high byte in its pair: little-endian 3C 00 gives 0x00 << 8 |
        // 0x3C, which is '<'.
        return char32_t(uchar(m_bytes[2 * i + m_high])) << 8 | uchar(m_bytes[2 * i + 1 - m_high]);
    }
    qsizetype find(char c, qsizetype from) const {
        for (qsizetype i = from; i < size(); ++i) {
            if (at(i) == char32_t(c))
                return i;
        }
        return -1;
    }
    qsizetype byteOffset(qsizetype i) const { return 2 * i; }

private:
    QByteArrayView m_bytes;
    int m_high;
};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <typename Units>
bool startsWith(const Units& units, qsizetype at, const char* text) {
    for (qsizetype i = 0; text[i] != 0; ++i) {
        if (units.at(at + i) != char32_t(uchar(text[i])))
            return false;
    }
    return true;
}

// The index just past `end`, found from `from`; the part's size when it never comes.
template <typename Units>
qsizetype after(const Units& units, qsizetype from, const char* end) {
    const qsizetype length = qsizetype(std::strlen(end));
    // The search goes on from the next unit, not past the failed match, so "--->" still ends a
    // comment at its second dash.
    for (qsizetype i = units.find(end[0], from); i >= 0; i = units.find(end[0], i + 1)) {
        if (startsWith(units, i, end))
            return i + length;
    }
    return units.size();
}

// Past a declaration (<!DOCTYPE ...>, with its internal subset and what it declares).
template <typename Units>
qsizetype afterDeclaration(const Units& units, qsizetype from) {
    int depth = 0;
    char32_t quote = 0;
    for (qsizetype i = from; i < units.size(); ++i) {
        const char32_t c = units.at(i);
        // Inside quotes, brackets and '>' are plain text. In [<!ENTITY b "]>">]> the quoted "]>"
        // is passed over, the next '>' is still at depth 1, and only the last one ends the
        // declaration.
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return units.size();
}

// What the scan learns from one start tag. The attribute count includes the namespace
// declarations, which are also counted apart.
struct StartTag {
    qsizetype end = 0; // just past the tag
    int attributes = 0;
    int namespaces = 0;
    bool empty = false; // <a/>: nothing inside, no end tag
};

// A start tag from its '<': its attributes are counted by their equals signs outside quoted
// values, which no name may hold.
template <typename Units>
StartTag readStartTag(const Units& units, qsizetype from) {
    StartTag tag;
    char32_t quote = 0;
    qsizetype token = -1; // where the last name began
    char32_t previous = '<';
    for (qsizetype i = from + 1; i < units.size(); ++i) {
        const char32_t c = units.at(i);
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
                // Remembering the closing quote lets a name begin right after it, as in
                // a="1"b="2", and keeps a '/' inside a value from making the tag look empty.
                previous = c;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '=') {
            ++tag.attributes;
            if (token >= 0 && startsWith(units, token, "xmlns")) {
                // A name that only begins with these five letters, such as xmlnsfoo, is an
                // ordinary attribute.
                const char32_t next = units.at(token + 5);
                if (next == ':' || next == '=' || isSpace(next))
                    ++tag.namespaces;
            }
        } else if (c == '>' || c == '<') {
            // '<' cannot be in a tag: the reader will say where the part is broken.
            tag.empty = c == '>' && previous == '/';
            // At a stray '<' the tag ends on it, so the caller's next search finds it again as the
            // start of something new.
            tag.end = c == '>' ? i + 1 : i;
            return tag;
        } else if (!isSpace(c) &&
                   (isSpace(previous) || previous == '=' || previous == '"' || previous == '\'')) {
            token = i;
        }
        previous = c;
    }
    tag.end = units.size();
    return tag;
}

template <typename Units>
qsizetype firstBeyondLimits(const Units& units) {
    std::vector<int> declared; // the namespace declarations of each open element
    qsizetype inForce = 0;
    qsizetype i = 0;
    while ((i = units.find('<', i)) >= 0) {
        const char32_t next = units.at(i + 1);
        if (next == '!') {
            if (startsWith(units, i, "<!--"))
                i = after(units, i + 4, "-->");
            else if (startsWith(units, i, "<![CDATA["))
                i = after(units, i + 9, "]]>");
            else
                i = afterDeclaration(units, i + 2);
        } else if (next == '?') {
            i = after(units, i + 2, "?>");
        } else if (next == '/') {
            // End tags are not matched by name; one with no open element changes nothing.
            if (!declared.empty()) {
                inForce -= declared.back();
                declared.pop_back();
            }
            i = after(units, i + 2, ">");
        } else {
            const StartTag tag = readStartTag(units, i);
            // With 600 declarations on the root and 500 on its child, 1100 are in force at the
            // child, so its offset is returned although neither element is over the limit alone.
            if (tag.attributes > XmlInput::kMaxAttributes ||
                inForce + tag.namespaces > XmlInput::kMaxNamespaces)
                return units.byteOffset(i);
            // An empty element gets no end tag, so pushing it would leave its declarations in
            // force for good.
            if (!tag.empty) {
                declared.push_back(tag.namespaces);
                inForce += tag.namespaces;
            }
            i = tag.end;
        }
    }
    return -1;
}

} // namespace

XmlInput::XmlInput(const QByteArray& part) {
    const qsizetype cut = firstElementBeyondLimits(part);
    // Cutting just before the element makes the reader meet the end of its input there. The buffer
    // has to be filled and open before the reader gets it.
    m_buffer.setData(cut < 0 ? part : part.first(cut));
    m_buffer.open(QIODevice::ReadOnly);
    m_xml.setDevice(&m_buffer);
}

qsizetype XmlInput::firstElementBeyondLimits(QByteArrayView part) {
    // UTF-16 is known by its byte-order mark or by the "<" that begins every document.
    const auto startsWithBytes = [&part](const char* bytes, qsizetype size) {
        // The size is passed along because some of the patterns hold a zero byte, where a C string
        // would end.
        return part.size() >= size && std::memcmp(part.data(), bytes, size_t(size)) == 0;
    };
    if (startsWithBytes("\xFF\xFE", 2) || startsWithBytes("<\0", 2))
        return firstBeyondLimits(Utf16Units(part, false));
    if (startsWithBytes("\xFE\xFF", 2) || startsWithBytes("\0<", 2))
        return firstBeyondLimits(Utf16Units(part, true));
    return firstBeyondLimits(ByteUnits(part));
}

} // namespace Quorvandel
