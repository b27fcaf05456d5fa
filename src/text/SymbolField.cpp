#include "text/SymbolField.h"

#include "text/SymbolTable.h"
#include "text/plain/CodePages.h"

#include <algorithm>

namespace Quorvandel {

namespace SymbolField {
namespace {

constexpr double kMaxPointSize = 1638; // what a run's size may be in RTF and Word

bool isQuote(QChar c) {
    return c == u'"' || c == u'“' || c == u'”';
}

// The words of a field instruction: a switch is a backslash and one character, whatever follows
// it ("\f\"Symbol\"" is \f and Symbol); a quoted text is one word, without its quotes.
class Words {
public:
    explicit Words(QStringView text)
        : m_text(text) {}

    // Nothing at the end of the instruction.
    std::optional<QStringView> next(bool* quoted = nullptr) {
        if (quoted)
            *quoted = false;
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
        if (m_at >= m_text.size())
            return std::nullopt;
        const qsizetype start = m_at;
        if (m_text[m_at] == u'\\') {
            m_at = std::min(m_at + 2, m_text.size());
            return m_text.sliced(start, m_at - start);
        }
        if (isQuote(m_text[m_at])) {
            if (quoted)
                *quoted = true;
            qsizetype end = start + 1;
            while (end < m_text.size() && !isQuote(m_text[end]))
                ++end;
            m_at = std::min(end + 1, m_text.size());
            return m_text.sliced(start + 1, end - start - 1);
        }
        while (m_at < m_text.size() && !m_text[m_at].isSpace() && m_text[m_at] != u'\\' &&
               !isQuote(m_text[m_at]))
            ++m_at;
        return m_text.sliced(start, m_at - start);
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

std::optional<char32_t> codeOf(QStringView word) {
    bool ok = false;
    uint code = 0;
    if (word.startsWith(u"0x", Qt::CaseInsensitive))
        code = word.sliced(2).toUInt(&ok, 16);
    else
        code = word.toUInt(&ok, 10);
    if (!ok || code > 0x10FFFF)
        return std::nullopt;
    return char32_t(code);
}

// The character of a code of one or two bytes in a code page.
QString decoded(int codePage, char32_t code) {
    if (code > 0xFFFF)
        return {};
    CodePages::ByteDecoder decoder;
    decoder.setCodePage(codePage);
    QString text;
    if (code > 0xFF)
        decoder.feed(static_cast<unsigned char>(code >> 8), text);
    decoder.feed(static_cast<unsigned char>(code & 0xFF), text);
    return text;
}

QString unicode(char32_t code) {
    if (code > 0xFFFF ? code > 0x10FFFF : QChar::isSurrogate(char16_t(code)))
        return {};
    return QString::fromUcs4(&code, 1);
}

} // namespace

std::optional<Character> character(QStringView instruction, int ansiCodePage) {
    Words words(instruction);
    const std::optional<QStringView> name = words.next();
    if (!name || name->compare(u"SYMBOL", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<QStringView> codeWord = words.next();
    const std::optional<char32_t> code = codeWord ? codeOf(*codeWord) : std::nullopt;
    if (!code)
        return std::nullopt;

    Character result;
    bool asUnicode = false;
    bool asShiftJis = false;
    bool asAnsi = false;
    bool quoted = false;
    while (const std::optional<QStringView> word = words.next(&quoted)) {
        if (quoted || !word->startsWith(u'\\')) {
            // A quoted name whose \f was lost on the way (some writers do not escape it in RTF).
            if (quoted && result.face.isEmpty())
                result.face = word->trimmed().toString();
            continue;
        }
        switch (word->size() > 1 ? word->at(1).toLower().unicode() : 0) {
        case u'f':
            if (const std::optional<QStringView> face = words.next())
                result.face = face->trimmed().toString();
            break;
        case u's':
            if (const std::optional<QStringView> size = words.next()) {
                bool ok = false;
                const double points = size->toDouble(&ok);
                if (ok && points > 0)
                    result.pointSize = std::min(points, kMaxPointSize);
            }
            break;
        case u'u':
            asUnicode = true;
            break;
        case u'j':
            asShiftJis = true;
            break;
        case u'a':
            asAnsi = true;
            break;
        case u'*': // a format switch and its word
            words.next();
            break;
        default: // \h, and what Word does not define
            break;
        }
    }

    if (SymbolTable::isSymbolEncoded(result.face, -1)) {
        char32_t glyph = *code;
        if (glyph <= 0xFFFF && SymbolTable::isPrivateUseGlyph(char16_t(glyph)))
            glyph -= 0xF000;
        result.text =
            glyph <= 0xFF
                ? QString(QChar(SymbolTable::toUnicode(static_cast<unsigned char>(glyph))))
                : unicode(glyph);
        result.face.clear();
    } else if (SymbolTable::isPictureFont(result.face)) {
        result.text = unicode(*code >= 0x20 && *code <= 0xFF ? *code + 0xF000 : *code);
    } else if (asShiftJis) {
        result.text = decoded(932, *code);
    } else if (asUnicode || (!asAnsi && *code > 0xFF)) {
        result.text = unicode(*code);
    } else {
        result.text = decoded(ansiCodePage, *code);
    }
    // A control character is no character to show.
    if (result.text.isEmpty() || result.text.front().unicode() < 0x20)
        return std::nullopt;
    return result;
}

} // namespace SymbolField

} // namespace Quorvandel
