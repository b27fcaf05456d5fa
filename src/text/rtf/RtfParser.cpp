/*
 * Walks RTF bytes once from start to end, keeps a stack of groups and turns the input into calls
 * on a text sink. run() is the main loop: braces go to openGroup and closeGroup, a backslash to
 * controlWord or controlSymbol, other bytes to textByte. The destination of the innermost group
 * decides what a byte means: shown text, part of a font name, a picture digit, or nothing. m_p is
 * the one read position they share, and helpers leave it just past what they used.
 */
#include "text/rtf/RtfParser.h"

#include "text/rtf/RtfInterpreter.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Quorvandel {

namespace RtfInterpretation {

void Interpreter::run() {
    m_stack.reserve(32);
    // This group stands for the document's own brace, which is stepped over below without
    // openGroup; closeGroup therefore sees a stack of one as the end of the document.
    m_stack.push_back(Group{});
    m_colors.push_back(QColor());
    // The header check put "{\rtf" first (after blanks); the brace opens the document group.
    while (m_p < m_end && *m_p != '{')
        ++m_p;
    if (m_p < m_end)
        ++m_p;
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
        ++m_p;
    while (m_p < m_end) {
        const char c = *m_p;
        if (m_stack.back().dest == Dest::Skip) {
            // This takes in the closing brace as well, so closeGroup must follow to pop the group.
            skipGroupBody();
            if (!closeGroup())
                break;
            continue;
        }
        switch (c) {
        case '{':
            ++m_p;
            openGroup();
            break;
        case '}':
            ++m_p;
            if (!closeGroup()) {
                m_p = m_end;
                continue;
            }
            break;
        case '\\':
            ++m_p;
            if (m_p < m_end && isAsciiLetter(*m_p))
                controlWord();
            else
                controlSymbol();
            break;
        // Line breaks in the file are layout, not text. They leave m_atGroupStart set, so a \* on
        // the line after the brace still counts.
        case '\r':
        case '\n':
            ++m_p;
            break;
        default:
            m_atGroupStart = false;
            if (isPlainText(c) && plainRunPossible()) {
                // The bulk of a document: a run of ASCII text goes in at once.
                const char* start = m_p;
                while (m_p < m_end && isPlainText(*m_p))
                    ++m_p;
                // This has to come before the append: it flushes text held in an older format,
                // which the run would otherwise join.
                prepareAppend();
                m_pending.append(QLatin1StringView(start, m_p - start));
                break;
            }
            ++m_p;
            textByte(static_cast<unsigned char>(c));
            break;
        }
    }
    // Reached however the loop ended, so a file cut off inside a group still gets its document
    // end.
    m_sink.documentEnd(endingParagraph());
}

void Interpreter::openGroup() {
    m_fallback = 0;
    m_ignorableNext = false;
    m_atGroupStart = true;
    // run() has already passed the brace, so this points back at it; followsShownShapePicture
    // checks the gap before it.
    m_groupStart = m_p - 1;
    m_decoder.reset();
    // Deeper groups are only counted. Their words act on the innermost real group, and closeGroup
    // counts them off before it pops anything.
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    // A group starts with its parent's state. The root flags are cleared because each marks the
    // one group whose end finishes a field, picture or shape; inherited, they would finish it at
    // an inner brace.
    Group g = m_stack.back();
    g.upr = false;
    g.pictureRoot = false;
    g.fieldRoot = false;
    g.shapeRoot = false;
    g.shapePictureRoot = false;
    g.labelRoot = false;
    g.numberingRoot = false;
    if (m_stack.back().upr)
        g.dest = Dest::UprChild;
    m_stack.push_back(std::move(g));
}

bool Interpreter::closeGroup() {
    m_fallback = 0;
    m_decoder.reset();
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    // Must run before the copy below: endField may emit text and change the group's vertical
    // position, and the copy has to show that change when it is compared with the parent.
    if (m_stack.back().fieldRoot)
        endField();
    const Group closing = m_stack.back();
    // An entry whose name lacks the final semicolon is stored here. After a semicolon
    // m_currentFontEntry is already -1, so no entry is finished twice.
    if (closing.dest == Dest::FontTable && m_currentFontEntry >= 0)
        finishFontName();
    // Comes before the pop, as emitPicture looks one level down the stack for the format around
    // the picture.
    if (closing.pictureRoot)
        emitPicture();
    if (closing.shapeRoot && !m_shapes.empty())
        m_shapes.pop_back();
    listGroupClosed(closing);
    // The count grew, so this group did show a picture; its end lets a fallback group right after
    // it be recognised.
    if (closing.shapePictureRoot && m_picturesShown > m_picturesBeforeShapePicture)
        m_shownShapePictureEnd = m_p;
    if (m_stack.size() == 1) {
        // The document group closed; what follows is not part of the document.
        return false;
    }
    m_stack.pop_back();
    // Paragraph properties do not leak out of a group in any reader the files come from, but a
    // paragraph ended inside a group keeps the properties it had there.
    const Group& now = m_stack.back();
    if (now.chars != closing.chars) {
        charsChanged();
        if (now.chars.font != closing.chars.font)
            m_codePageDirty = true;
    }
    return true;
}

// Leaves m_p after that brace but does not pop the group; the caller does. From "a{b}c}d" it stops
// at d, the inner pair having taken depth to 1 and back to 0.
void Interpreter::skipGroupBody() {
    // Fast scan to the brace that closes the current group, past escaped braces and \bin data.
    int depth = 0;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0)
                return;
            --depth;
        } else if (c == '\\' && m_p < m_end) {
            // The test on the fourth character keeps longer words that begin with "bin" from being
            // taken for \bin, whose raw bytes may hold braces that must not be counted.
            if (*m_p == 'b' && m_end - m_p > 3 && m_p[1] == 'i' && m_p[2] == 'n' &&
                !isAsciiLetter(m_p[3])) {
                m_p += 3;
                bool negative = false;
                if (m_p < m_end && *m_p == '-') {
                    negative = true;
                    ++m_p;
                }
                long long n = 0;
                while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
                    // Capped at each digit, so a long number cannot overflow.
                    n = std::min<long long>(n * 10 + (*m_p - '0'), std::numeric_limits<int>::max());
                    ++m_p;
                }
                if (m_p < m_end && *m_p == ' ')
                    ++m_p;
                // No more than the bytes left are skipped, which keeps m_p within the input.
                if (!negative)
                    m_p += std::min<long long>(n, m_end - m_p);
            } else {
                ++m_p; // the escaped character, whatever it is
            }
        }
    }
}

// Groups nested past kMaxDepth have no group of their own to hold a destination: such a group
// is skipped whole instead of turning the group around it into the destination, whose text would
// then be lost. True when the current group was skipped.
bool Interpreter::skipsOverflowGroup() {
    if (m_overflowDepth == 0)
        return false;
    skipGroupBody();
    // With m_overflowDepth above 0 this just counts the skipped group off; the stack stays as it
    // is.
    closeGroup();
    return true;
}

// False when the group was skipped instead.
bool Interpreter::enterDestination(Dest dest) {
    if (skipsOverflowGroup())
        return false;
    // With Dest::Skip, run() drops the rest of the group on its next round. The parent's
    // destination returns when the group is popped.
    top().dest = dest;
    return true;
}

void Interpreter::controlWord() {
    const char* start = m_p;
    while (m_p < m_end && isAsciiLetter(*m_p) && m_p - start < 32)
        ++m_p;
    const std::string_view name(start, m_p - start);
    bool hasParam = false;
    bool negative = false;
    long long value = 0;
    // A hyphen belongs to the word only when a digit follows; otherwise it stays in the input as
    // text.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
        negative = true;
        ++m_p;
    }
    int digits = 0;
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        hasParam = true;
        // Ten digits fit easily in a long long; further ones are read but not added. 9999999999 is
        // then clamped to 2147483647.
        if (digits++ < 10)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    // One blank ends the word and is swallowed; a second one is text.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    value = std::clamp<long long>(negative ? -value : value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());

    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    m_atGroupStart = false;
    const RtfControlWords::Info* info = RtfControlWords::find(name);
    if (!info) {
        if (ignorable || top().dest == Dest::UprChild)
            enterDestination(Dest::Skip);
        else
            consumeFallback();
        return;
    }
    applyWord(*info, hasParam, static_cast<int>(value));
}

void Interpreter::controlSymbol() {
    if (m_p >= m_end)
        return;
    const char c = *m_p++;
    if (c != '*')
        m_atGroupStart = false;
    switch (c) {
    case '\'':
        hexByte();
        return;
    case '*':
        // Marks a destination only at the start of a group; elsewhere writers leave it stray.
        m_ignorableNext = m_atGroupStart;
        return;
    case '\\':
    case '{':
    case '}':
        textByte(static_cast<unsigned char>(c));
        return;
    case '\r':
    case '\n':
        // An escaped line break means the same as \par.
        if (!consumeFallback())
            applyWord(RtfControlWords::Info{Word::Par}, false, 0);
        return;
    case '~':
        if (!consumeFallback() && inText())
            emitChar(0x00A0);
        return;
    case '-':
        if (!consumeFallback() && inText())
            emitChar(0x00AD);
        return;
    case '_':
        if (!consumeFallback() && inText())
            emitChar(0x2011);
        return;
    case '\t':
        if (!consumeFallback() && inText())
            emitChar(u'\t');
        return;
    default:
        consumeFallback();
        return;
    }
}

void Interpreter::hexByte() {
    // Stays -1 for bad digits, and m_p then does not move, so they are read as ordinary input.
    // \'e0 gives 14 * 16 + 0 = 224.
    int value = -1;
    if (m_end - m_p >= 2) {
        const int hi = hexValue(m_p[0]);
        const int lo = hexValue(m_p[1]);
        if (hi >= 0 && lo >= 0) {
            value = hi * 16 + lo;
            m_p += 2;
        }
    }
    // The fallback is asked first, so even a malformed escape uses up one fallback character.
    if (consumeFallback() || value < 0)
        return;
    const Dest dest = top().dest;
    if (dest == Dest::FontTable) {
        if (m_codePageDirty)
            updateCodePage();
        m_decoder.feed(static_cast<unsigned char>(value), m_fontName); // \'3b is no terminator
    } else if (dest == Dest::Picture) {
        // a hex escape in picture data is the byte itself
        m_picture.data.append(static_cast<char>(value));
    } else if (dest == Dest::LevelText || dest == Dest::NumberingBefore ||
               dest == Dest::NumberingAfter) {
        listText(static_cast<unsigned char>(value), true);
    } else if (inText()) {
        emitByte(static_cast<unsigned char>(value));
    }
}

void Interpreter::textByte(unsigned char byte) {
    switch (top().dest) {
    case Dest::Text:
        // The order matters: fallback characters are counted off in hidden text too.
        if (consumeFallback() || top().chars.hidden)
            return;
        if (byte == '\t')
            emitChar(u'\t');
        else if (byte >= 0x20)
            emitByte(byte);
        return;
    case Dest::FieldInstruction:
        if (byte >= 0x20 && m_fieldInstruction.size() < kMaxFieldInstruction)
            m_fieldInstruction.append(QChar(char16_t(byte)));
        return;
    case Dest::FontTable:
        if (consumeFallback())
            return;
        if (byte == ';') {
            finishFontName();
        } else if (byte >= 0x20 && m_currentFontEntry >= 0) {
            if (m_codePageDirty)
                updateCodePage();
            m_decoder.feed(byte, m_fontName);
        }
        return;
    case Dest::ColorTable:
        if (byte == ';')
            finishColor();
        return;
    case Dest::Picture: {
        const int v = hexValue(static_cast<char>(byte));
        if (v < 0)
            return;
        // The first digit of a pair waits in a member, so line breaks between digits do no harm: 4
        // then 1 gives 4 * 16 + 1 = 65.
        if (m_pictureNibble < 0) {
            m_pictureNibble = v;
        } else {
            m_picture.data.append(static_cast<char>(m_pictureNibble * 16 + v));
            m_pictureNibble = -1;
        }
        return;
    }
    case Dest::PropertyName:
        // Blanks are dropped, so they cannot spoil the later comparison with "pib".
        if (byte > 0x20 && m_propertyName.size() < 64)
            m_propertyName.append(QChar(char16_t(byte)));
        return;
    case Dest::LevelText:
    case Dest::NumberingBefore:
    case Dest::NumberingAfter:
        if (!consumeFallback() && byte >= 0x20)
            listText(byte, false);
        return;
    case Dest::UprChild:
    case Dest::Skip:
    case Dest::Shape:
    case Dest::PicturesOnly:
    case Dest::ListTable:
    case Dest::Numbering:
        return;
    }
}

void Interpreter::binary(int length) {
    const qsizetype n = std::clamp<qsizetype>(length, 0, m_end - m_p);
    if (top().dest == Dest::Picture)
        m_picture.data.append(m_p, n);
    // The bytes are passed over in every destination, since read as RTF they could open or close
    // groups.
    m_p += n;
}

} // namespace RtfInterpretation

namespace RtfParser {

bool hasHeader(QByteArrayView bytes) {
    auto skipBlanks = [&bytes](qsizetype i) {
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
            ++i;
        return i;
    };
    const qsizetype brace = skipBlanks(0);
    if (brace >= bytes.size() || bytes[brace] != '{')
        return false;
    // At the end of the input the slice is empty and the answer is false.
    return bytes.sliced(skipBlanks(brace + 1)).startsWith("\\rtf");
}

void parse(QByteArrayView bytes, TextSink& sink) {
    RtfInterpretation::Interpreter(bytes, sink).run();
}

} // namespace RtfParser

} // namespace Quorvandel
