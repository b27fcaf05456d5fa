// What the interpreter gives the sink (text in runs of one format, paragraph ends, pictures,
// field results) and the entries of the font and colour tables that shape it.
#include "text/SymbolField.h"
#include "text/rtf/RtfInterpreter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Quorvandel {

namespace RtfInterpretation {

namespace {

// Old Windows named the Cyrillic, Central European ... forms of a font "Arial CYR", "Arial CE";
// files of that time still name them so, and only the base name is installed anywhere today.
QString withoutScriptSuffix(const QString& name) {
    static const char* const suffixes[] = {" CYR", " CE", " Greek", " Tur", " Baltic"};
    for (const char* suffix : suffixes) {
        if (name.endsWith(QLatin1String(suffix)) && name.size() > qsizetype(strlen(suffix)))
            return name.chopped(qsizetype(strlen(suffix)));
    }
    return name;
}

} // namespace

void Interpreter::emitByte(unsigned char byte) {
    if (m_codePageDirty)
        updateCodePage();
    if (m_symbolText) {
        emitChar(SymbolTable::toUnicode(byte));
        return;
    }
    if (m_decoder.isSingleByte()) {
        emitChar(m_decoder.decodeSingle(byte));
        return;
    }
    m_decoded.resize(0);
    m_decoder.feed(byte, m_decoded);
    for (const QChar c : std::as_const(m_decoded))
        emitChar(c.unicode());
}

void Interpreter::prepareAppend() {
    if (m_labelPending)
        resolveLabel();
    if (m_formatDirty)
        runFormat();
    if (m_pendingGeneration != m_generation)
        flushText();
}

void Interpreter::emitChar(char16_t ch) {
    if (m_capturingLabel) {
        // A label takes its characters, not the paragraph (and no break ends it).
        if ((ch >= 0x20 && !QChar::isSurrogate(ch)) || ch == u'\t')
            m_label += QChar(ch);
        return;
    }
    if (m_pendingCell) {
        m_pendingCell = false;
        emitChar(u'\t');
    }
    // Surrogates arrive as two \u words; a half without its partner becomes U+FFFD.
    if (QChar::isHighSurrogate(ch)) {
        if (m_highSurrogate)
            emitChar(QChar::ReplacementCharacter);
        m_highSurrogate = ch;
        return;
    }
    if (m_highSurrogate) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (QChar::isLowSurrogate(ch)) {
            prepareAppend();
            m_pending.append(QChar(high));
            m_pending.append(QChar(ch));
            return;
        }
        emitChar(QChar::ReplacementCharacter);
    }
    if (QChar::isLowSurrogate(ch))
        ch = QChar::ReplacementCharacter;
    switch (ch) {
    case u'\r':
    case u'\n':
    case 0x2029:
        paragraphBreak();
        return;
    case 0x000B:
        ch = 0x2028;
        break;
    case u'\t':
    case 0x2028:
        break;
    case 0xFFFC:
    case 0xFDD0:
    case 0xFDD1:
        return;
    default:
        if (ch < 0x20)
            return;
        break;
    }
    prepareAppend();
    m_pending.append(QChar(ch));
}

void Interpreter::flushText() {
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        m_pending.append(QChar(QChar::ReplacementCharacter));
    }
    if (!m_pending.isEmpty()) {
        m_flushedChars += m_pending.size();
        m_sink.text(m_pending, m_runFormat, m_pendingGeneration);
        m_pending.resize(0); // keeps the buffer for the next run
    }
    m_pendingGeneration = m_generation;
}

void Interpreter::paragraphBreak() {
    m_pendingCell = false;
    m_sink.paragraphEnd(endingParagraph());
}

// Fields show their result. Two kinds come with an empty one: Word's SYMBOL field, which stands
// for a character of a font; and the equation field that converters from LaTeX write for an
// index, "EQ \s\do5(2)" for a subscript 2, shown as its text, lowered for \do and raised for \up.
void Interpreter::endField() {
    m_stack.back().fieldRoot = false;
    if (m_flushedChars + m_pending.size() != m_fieldTextStart)
        return;
    if (const std::optional<SymbolField::Character> symbol =
            SymbolField::character(m_fieldInstruction, m_defaultCodePage)) {
        RunFormat format = runFormat();
        if (!symbol->face.isEmpty())
            format.family = symbol->face;
        if (symbol->pointSize > 0)
            format.pointSize = symbol->pointSize;
        emitInFormat(symbol->text, format);
        return;
    }
    static const QRegularExpression shifted(
        QStringLiteral(R"(^\s*EQ\s*\\s\s*\\(do|up)\s*\d*\s*\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shifted.match(m_fieldInstruction);
    if (!match.hasMatch())
        return;
    const QString text = match.captured(2);
    if (text.isEmpty())
        return;
    m_stack.back().chars.vertical =
        match.captured(1).compare(QLatin1String("up"), Qt::CaseInsensitive) == 0 ? 1 : 2;
    charsChanged();
    for (const QChar c : text)
        emitChar(c.unicode());
}

void Interpreter::emitInFormat(QStringView text, const RunFormat& format) {
    const RunFormat around = runFormat();
    const bool own = !(format == around);
    if (own) {
        flushText();
        m_runFormat = format;
        ++m_generation;
    }
    for (const QChar c : text)
        emitChar(c.unicode());
    if (own) {
        flushText();
        m_runFormat = around;
        ++m_generation;
    }
}

void Interpreter::emitPicture() {
    if (!m_picture.known || m_picture.data.isEmpty())
        return;
    // A picture is drawn in the format of the text around it (the group that held \pict).
    const Group holder = m_stack.size() > 1 ? m_stack[m_stack.size() - 2] : m_stack.back();
    if (holder.chars.hidden || m_capturingLabel ||
        (holder.dest != Dest::Text && holder.dest != Dest::PicturesOnly))
        return;
    if (!m_shapes.empty()) {
        // A shape's picture is shown as large as the shape, whatever size the picture gives.
        Shape& shape = m_shapes.back();
        const qint64 width = qint64(shape.right) - shape.left;
        const qint64 height = qint64(shape.bottom) - shape.top;
        constexpr qint64 kLargest = std::numeric_limits<int>::max();
        if (width > 0 && height > 0 && width <= kLargest && height <= kLargest) {
            m_picture.goalWidth = int(width);
            m_picture.goalHeight = int(height);
            m_picture.scaleX = 100;
            m_picture.scaleY = 100;
        }
        shape.pictureShown = true;
    }
    if (m_pendingCell) {
        m_pendingCell = false;
        emitChar(u'\t');
    }
    prepareAppend();
    flushText();
    m_sink.picture(m_picture, m_runFormat);
    ++m_picturesShown;
    m_picture = EmbeddedPicture{};
}

const RunFormat& Interpreter::runFormat() {
    if (!m_formatDirty)
        return m_runFormat;
    m_formatDirty = false;
    const CharState& ch = top().chars;
    RunFormat f;
    const int fontId = ch.font >= 0 ? ch.font : m_defaultFont;
    if (const auto it = m_fonts.find(fontId); it != m_fonts.end()) {
        // Symbol text is read as the characters it stands for, which the document's own face
        // shows; the Symbol font itself is missing from most systems.
        const FontEntry& font = it->second;
        if (!SymbolTable::isSymbolEncoded(font.name, font.charset))
            f.family = font.name;
        else if (const auto normal = m_fonts.find(m_defaultFont);
                 normal != m_fonts.end() &&
                 !SymbolTable::isSymbolEncoded(normal->second.name, normal->second.charset))
            f.family = normal->second.name;
    }
    f.pointSize = ch.halfPoints / 2.0;
    f.bold = ch.bold;
    f.italic = ch.italic;
    f.underline = ch.underline;
    f.strike = ch.strike;
    f.vertical = ch.vertical;
    f.foreground = color(ch.foreground);
    f.background = color(ch.background);
    if (!(f == m_runFormat) || m_generation == 0) {
        flushText();
        m_runFormat = std::move(f);
        ++m_generation;
    }
    return m_runFormat;
}

void Interpreter::updateCodePage() {
    m_codePageDirty = false;
    int codePage = m_defaultCodePage;
    const int fontId = top().dest == Dest::FontTable ? m_currentFontEntry
                       : top().chars.font >= 0       ? top().chars.font
                                                     : m_defaultFont;
    m_symbolText = false;
    if (const auto it = m_fonts.find(fontId); it != m_fonts.end()) {
        m_symbolText = top().dest != Dest::FontTable &&
                       SymbolTable::isSymbolEncoded(it->second.name, it->second.charset);
        if (it->second.codePage > 0)
            codePage = it->second.codePage;
        else if (const int cp = CodePages::forCharset(it->second.charset); cp > 0)
            codePage = cp;
    }
    m_decoder.setCodePage(codePage);
}

void Interpreter::finishFontName() {
    if (m_currentFontEntry >= 0) {
        FontEntry& entry = fontEntry(m_currentFontEntry);
        const QString name = withoutScriptSuffix(m_fontName.trimmed());
        if (!name.isEmpty() && entry.name.isEmpty())
            entry.name = name;
    }
    m_fontName.clear();
    m_currentFontEntry = -1;
    m_codePageDirty = true;
    charsChanged();
}

void Interpreter::finishColor() {
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.push_back(QColor());
    else
        m_colors.push_back(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
    charsChanged();
}

} // namespace RtfInterpretation

} // namespace Quorvandel
