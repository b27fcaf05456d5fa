/*
 * Reads RTF bytes in one pass and gives a TextSink runs of formatted text, pictures and paragraph
 * ends. The main loop sends braces to openGroup and closeGroup, backslashes to controlWord or
 * controlSymbol, and other bytes to textByte or straight into the text buffer. The destination of
 * the innermost group decides what a byte or word means. Buffered text goes out when the format
 * changes, a paragraph ends or a picture comes. Code page and run format are worked out only when
 * text needs them, so code that changes what they depend on must set the matching dirty flag.
 */
#include "text/RtfParser.h"

#include "text/CodePages.h"
#include "text/RtfControlWords.h"
#include "text/SymbolTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quorvandel {

namespace RtfParser {
namespace {

using RtfControlWords::Word;

// What the content of a group is read as. openGroup copies it to inner groups, so everything
// nested shares it until an inner group enters a destination of its own.
enum class Dest {
    Text,             // visible text
    Skip,             // a group whose content is not shown
    FontTable,        // \fonttbl and its entries
    ColorTable,       // \colortbl
    Picture,          // \pict
    FieldInstruction, // \fldinst: read as the instruction of the field around it
    UprChild,         // a group directly inside \upr: \ud is kept, the ANSI twin is skipped
};

struct CharState {
    // -1 means the \deff font, looked up when text is written, so a \deff that comes later still
    // applies.
    int font = -1;
    // In half points, as \fs counts: 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    // 0 is on the line, 1 raised, 2 lowered.
    int vertical = 0;
    int foreground = 0; // colour table index; 0 is the automatic colour
    int background = 0;
    // closeGroup compares whole states with this; a field added here joins the comparison by
    // itself.
    bool operator==(const CharState&) const = default;
};

// One open brace. openGroup copies the enclosing entry, so what is changed inside the braces is
// undone when the entry is popped. The marks upr, pictureRoot and fieldRoot belong to a single
// brace pair and are cleared in the copy.
struct Group {
    CharState chars;
    ParagraphFormat paragraph;
    Dest dest = Dest::Text;
    Dest beforeUpr = Dest::Text; // the destination a \ud inside this \upr group returns to
    bool upr = false;
    bool pictureRoot = false; // the group that holds \pict
    bool fieldRoot = false;   // the group that holds \field
    int unicodeSkip = 1;      // \ucN
};

// A charset of -1 and a code page of 0 mean that the font table gave none; updateCodePage then
// falls back to the next source.
struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0;
};

// Deeper nesting than this is read as if at this depth: no real document comes near it, and it
// keeps hostile input from growing the stack without bound.
constexpr std::size_t kMaxDepth = 512;
// An equation field's instruction is a line; a longer one is damage and is cut.
constexpr qsizetype kMaxFieldInstruction = 4096;

// The -1 for anything but a hex digit lets textByte pass over blanks in picture data and hexByte
// recognise a damaged escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Old Windows named the Cyrillic, Central European ... forms of a font "Arial CYR", "Arial CE";
// files of that time still name them so, and only the base name is installed anywhere today.
QString withoutScriptSuffix(const QString& name) {
    static const char* const suffixes[] = {" CYR", " CE", " Greek", " Tur", " Baltic"};
    // "Arial CYR" loses its last 4 characters and gives "Arial". The length test keeps a name that
    // is nothing but a suffix from becoming empty.
    for (const char* suffix : suffixes) {
        if (name.endsWith(QLatin1String(suffix)) && name.size() > qsizetype(strlen(suffix)))
            return name.chopped(qsizetype(strlen(suffix)));
    }
    return name;
}

// Bytes above 0x7F fail the test whether char is signed (they are negative then) or not, so they
// go the slow way through the code page.
bool isPlainText(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The state of one pass over the input, meant for a single run(). Once run() has started, m_stack
// holds at least the document group, which top() relies on.
class Interpreter {
public:
    Interpreter(QByteArrayView bytes, TextSink& sink)
        : m_p(bytes.data())
        , m_end(bytes.data() + bytes.size())
        , m_sink(sink) {}

    void run();

private:
    Group& top() { return m_stack.back(); }
    void openGroup();
    // false when the outermost group closed: the document ends there.
    bool closeGroup();
    void skipGroupBody();
    bool skipsOverflowGroup();
    bool enterDestination(Dest dest);
    void controlWord();
    void controlSymbol();
    void applyWord(const RtfControlWords::Info& info, bool hasParam, int param);
    void hexByte();
    void textByte(unsigned char byte);
    void binary(int length);

    // Visible output.
    void emitChar(char16_t ch);
    // A \u character: in Symbol text, Word keeps the font's glyphs in the private-use block.
    char16_t symbolGlyph(char16_t unit) {
        // The code page must be current first, since updateCodePage also sets m_symbolText. A unit
        // of 0xF061 becomes byte 0x61, which SymbolTable then translates.
        if (m_codePageDirty)
            updateCodePage();
        return m_symbolText && SymbolTable::isPrivateUseGlyph(unit)
                   ? SymbolTable::toUnicode(static_cast<unsigned char>(unit - 0xF000))
                   : unit;
    }
    void emitByte(unsigned char byte);
    void prepareAppend();
    void flushText();
    void paragraphBreak();
    bool plainRunPossible() {
        if (m_codePageDirty)
            updateCodePage();
        // The fast path bypasses textByte and emitChar, so it is open only when they would have
        // nothing extra to do: no fallback to drop, no cell tab owed, no half surrogate waiting,
        // no Symbol translation. A new per-character rule there needs a condition here too.
        const Group& g = m_stack.back();
        return g.dest == Dest::Text && !g.chars.hidden && m_fallback == 0 && !m_pendingCell &&
               !m_highSurrogate && m_decoder.isSingleByte() && !m_symbolText;
    }
    void dropPendingCell() { m_pendingCell = false; }
    void emitPicture();
    void endField();

    bool inText() const {
        return m_stack.back().dest == Dest::Text && !m_stack.back().chars.hidden;
    }
    // Consumes one character of a \u fallback; true when the token must be dropped.
    bool consumeFallback() {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        return true;
    }
    void charsChanged() { m_formatDirty = true; }
    const RunFormat& runFormat();
    void updateCodePage();
    QColor color(int index) const {
        // Index 0, a negative index and one past the table all give an invalid QColor, which
        // stands for the automatic colour.
        return index > 0 && index < int(m_colors.size()) ? m_colors[index] : QColor();
    }
    FontEntry& fontEntry(int id) { return m_fonts[id]; }
    void finishFontName();
    void finishColor();

    const char* m_p;
    const char* m_end;
    TextSink& m_sink;
    std::vector<Group> m_stack;
    // Open groups past kMaxDepth that have no entry in m_stack. While it is above zero, top() is a
    // group further out than the one being read.
    std::size_t m_overflowDepth = 0;
    bool m_ignorableNext = false;
    // True from an opening brace until the first content; it tells a \* that marks a destination
    // from a stray one.
    bool m_atGroupStart = false;
    int m_fallback = 0;

    // document tables
    int m_defaultCodePage = 1252;
    int m_defaultFont = -1;
    std::unordered_map<int, FontEntry> m_fonts;
    // The font whose table entry is being read, or -1 between entries.
    int m_currentFontEntry = -1;
    QString m_fontName;
    std::vector<QColor> m_colors;
    // -1 means the component was not given for the current colour.
    int m_red = -1, m_green = -1, m_blue = -1;

    // text output
    CodePages::ByteDecoder m_decoder;
    // Set when the font, the default code page or a font table entry changes; updateCodePage
    // clears it.
    bool m_codePageDirty = true;
    bool m_symbolText = false; // the text's font is Symbol-encoded (SymbolTable)
    QString m_decoded;
    QString m_pending;
    // The value m_generation had when the text now in m_pending was begun.
    quint64 m_pendingGeneration = 0;
    bool m_pendingCell = false;
    bool m_formatDirty = true;
    // Goes up by one whenever m_runFormat changes, so equal numbers mean equal formats.
    quint64 m_generation = 0;
    RunFormat m_runFormat;
    // First half of a surrogate pair waiting for its second, or 0. It is not yet in m_pending.
    char16_t m_highSurrogate = 0;

    // field being read: its instruction, and how much text the document had when it began
    QString m_fieldInstruction;
    qint64 m_fieldTextStart = 0;
    qint64 m_flushedChars = 0;

    // picture being read
    EmbeddedPicture m_picture;
    // The first hex digit of an unfinished picture byte, or -1.
    int m_pictureNibble = -1;
};

void Interpreter::run() {
    m_stack.reserve(32);
    // The document group. closeGroup does not pop it, so top() still works for documentEnd below.
    m_stack.push_back(Group{});
    // Keeps index 0 in place for a document without a colour table.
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
        // skipGroupBody also consumes the closing brace, so the group has to be closed here rather
        // than in the case below.
        if (m_stack.back().dest == Dest::Skip) {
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
                // A break would leave just the switch, so moving to the end is what stops the
                // loop.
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
        case '\r':
        case '\n':
            // Line breaks in the file are layout, not text. They leave m_atGroupStart alone, so a
            // \* on the line after its brace still counts.
            ++m_p;
            break;
        default:
            m_atGroupStart = false;
            if (isPlainText(c) && plainRunPossible()) {
                // The bulk of a document: a run of ASCII text goes in at once.
                const char* start = m_p;
                while (m_p < m_end && isPlainText(*m_p))
                    ++m_p;
                prepareAppend();
                m_pending.append(QLatin1StringView(start, m_p - start));
                break;
            }
            ++m_p;
            textByte(static_cast<unsigned char>(c));
            break;
        }
    }
    // Text still in the buffer has to reach the sink before the end of the last paragraph. If
    // input ran out with groups open, the innermost one supplies the paragraph format.
    flushText();
    m_sink.documentEnd(top().paragraph);
}

void Interpreter::openGroup() {
    m_fallback = 0;
    m_ignorableNext = false;
    m_atGroupStart = true;
    m_decoder.reset();
    // Only counted, so that closeGroup can match the braces; the group shares the state of the
    // deepest entry.
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    Group g = m_stack.back();
    g.upr = false;
    g.pictureRoot = false;
    g.fieldRoot = false;
    if (m_stack.back().upr)
        g.dest = Dest::UprChild;
    m_stack.push_back(std::move(g));
}

bool Interpreter::closeGroup() {
    m_fallback = 0;
    m_decoder.reset();
    // The innermost braces are the uncounted-for ones, so they are closed before any real entry is
    // touched.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    // Runs before the copy below is taken: endField may change the character state of this group,
    // and the comparison further down must see that change.
    if (m_stack.back().fieldRoot)
        endField();
    const Group closing = m_stack.back();
    // Covers a font entry that ends with its group and has no semicolon.
    if (closing.dest == Dest::FontTable && m_currentFontEntry >= 0)
        finishFontName();
    // Must come before the pop, as emitPicture looks for the surrounding group one entry further
    // down.
    if (closing.pictureRoot)
        emitPicture();
    if (m_stack.size() == 1) {
        // The document group closed; what follows is not part of the document.
        return false;
    }
    m_stack.pop_back();
    // Paragraph properties do not leak out of a group in any reader the files come from, but a
    // paragraph ended inside a group keeps the properties it had there.
    const Group& now = m_stack.back();
    // Marking the format dirty only on a real difference spares the rebuild for groups that
    // changed nothing. The code page depends on the font alone.
    if (now.chars != closing.chars) {
        charsChanged();
        if (now.chars.font != closing.chars.font)
            m_codePageDirty = true;
    }
    return true;
}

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
            if (*m_p == 'b' && m_end - m_p > 3 && m_p[1] == 'i' && m_p[2] == 'n' &&
                !isAsciiLetter(m_p[3])) {
                // The bytes after \bin may hold braces and backslashes that mean nothing, so they
                // are jumped over by count. In "\bin3 }}}}" the first three braces are data and
                // the fourth closes the group.
                m_p += 3;
                bool negative = false;
                if (m_p < m_end && *m_p == '-') {
                    negative = true;
                    ++m_p;
                }
                long long n = 0;
                while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
                    // Capping at each digit keeps a long number from overflowing; the jump below
                    // is cut to the remaining input as well.
                    n = std::min<long long>(n * 10 + (*m_p - '0'), std::numeric_limits<int>::max());
                    ++m_p;
                }
                if (m_p < m_end && *m_p == ' ')
                    ++m_p;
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
    // skipGroupBody has consumed the closing brace, so the count is lowered here. With
    // m_overflowDepth above zero closeGroup pops nothing, and references to the top entry stay
    // valid.
    closeGroup();
    return true;
}

// False when the group was skipped instead.
bool Interpreter::enterDestination(Dest dest) {
    if (skipsOverflowGroup())
        return false;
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
    // A hyphen belongs to the word only if a digit follows; otherwise it stays in the input and is
    // read as text.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
        negative = true;
        ++m_p;
    }
    int digits = 0;
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
        hasParam = true;
        // Ten digits cover the int range and fit long long; further digits are consumed but
        // ignored, and the clamp below brings the value into range.
        if (digits++ < 10)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    // One blank is part of the control word: in "\fs24 x" it vanishes and the text is "x". A
    // second blank would be text.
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
    // For \* the flag has to survive until its case below has read it.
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
        // Goes through textByte so that the character reaches whatever destination is open. A
        // field instruction stored as "EQ \\s\\do5(2)" is collected this way as "EQ \s\do5(2)".
        textByte(static_cast<unsigned char>(c));
        return;
    case '\r':
    case '\n':
        if (!consumeFallback())
            applyWord(RtfControlWords::Info{Word::Par}, false, 0);
        return;
    case '~':
        // The fallback test comes first, so that the symbol is counted even where it would not be
        // shown.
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

void Interpreter::applyWord(const RtfControlWords::Info& info, bool hasParam, int param) {
    // These references stay valid throughout: nothing called from here pushes or pops an entry of
    // m_stack.
    Group& g = top();
    CharState& ch = g.chars;
    ParagraphFormat& para = g.paragraph;
    const bool on = !hasParam || param != 0;
    if (g.dest == Dest::UprChild) {
        // A group inside \upr: the Unicode twin \ud is read into the destination around \upr,
        // the ANSI twin is skipped.
        if (m_overflowDepth == 0 && info.word == Word::Ud)
            g.dest = m_stack[m_stack.size() - 2].beforeUpr;
        else
            enterDestination(Dest::Skip);
        return;
    }
    switch (info.word) {
    case Word::CharacterSet: // \ansi, \mac, \pc, \pca
        m_defaultCodePage = info.value;
        m_codePageDirty = true;
        return;
    case Word::AnsiCpg:
        if (param > 0) {
            m_defaultCodePage = param;
            m_codePageDirty = true;
        }
        return;
    case Word::Deff:
        m_defaultFont = param;
        // Text with a font of its own does not depend on the default, so nothing needs refreshing
        // for it.
        if (ch.font < 0) {
            m_codePageDirty = true;
            charsChanged();
        }
        return;
    case Word::Uc:
        g.unicodeSkip = std::clamp(param, 0, 16);
        return;
    case Word::U:
        m_fallback = 0;
        if (g.dest == Dest::Text || g.dest == Dest::FontTable) {
            // RTF writes the unit as a signed 16-bit number, so values from 0x8000 up arrive
            // negative: -3999 + 65536 = 61537, which is 0xF061.
            const auto unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
            if (g.dest == Dest::FontTable)
                m_fontName.append(QChar(unit));
            else if (!ch.hidden)
                emitChar(symbolGlyph(unit));
        }
        m_fallback = g.unicodeSkip;
        return;
    case Word::Bin:
        binary(hasParam ? param : 0);
        return;
    case Word::Upr:
        if (skipsOverflowGroup())
            return;
        g.beforeUpr = g.dest;
        g.upr = true;
        return;
    case Word::Ud:
        return; // outside \upr: its content is read in place
    default:
        break;
    }
    // Any other control word counts as one fallback character and has no effect.
    if (consumeFallback())
        return;

    switch (info.word) {
    case Word::FontTable:
        // When false is returned the group has already been skipped and closed, so no table state
        // may be reset.
        if (enterDestination(Dest::FontTable))
            m_currentFontEntry = -1;
        return;
    case Word::ColorTable:
        if (enterDestination(Dest::ColorTable)) {
            m_colors.clear();
            m_red = m_green = m_blue = -1;
        }
        return;
    case Word::Pict:
        // A picture in hidden text or in another destination is skipped whole, so its hex digits
        // cannot turn up as text.
        if (g.dest != Dest::Text || ch.hidden) {
            enterDestination(Dest::Skip);
            return;
        }
        flushText();
        if (!enterDestination(Dest::Picture))
            return;
        g.pictureRoot = true;
        m_picture = EmbeddedPicture{};
        m_pictureNibble = -1;
        return;
    case Word::Transparent:
        return;
    case Word::Field:
        if (g.dest == Dest::Text && !ch.hidden) {
            g.fieldRoot = true;
            m_fieldInstruction.clear();
            // Counts sent and buffered text together, so a flush in the middle of the field does
            // not alter the sum. endField compares against it.
            m_fieldTextStart = m_flushedChars + m_pending.size();
        }
        return;
    case Word::FieldInstruction:
        enterDestination(g.dest == Dest::Text && !ch.hidden ? Dest::FieldInstruction : Dest::Skip);
        return;
    case Word::SkipDest:
        enterDestination(Dest::Skip);
        return;
    default:
        break;
    }

    if (g.dest == Dest::FontTable) {
        switch (info.word) {
        case Word::F:
            // A new \f also ends an entry that had no semicolon. This must precede the assignment,
            // since finishFontName stores into the current entry and then resets it to -1.
            if (m_currentFontEntry >= 0)
                finishFontName();
            m_currentFontEntry = param;
            m_fontName.clear();
            // Creates the entry at once, so the font is known even if no name follows.
            fontEntry(param);
            m_codePageDirty = true;
            return;
        case Word::FCharset:
            if (m_currentFontEntry >= 0)
                fontEntry(m_currentFontEntry).charset = param;
            m_codePageDirty = true;
            return;
        case Word::Cpg:
            if (m_currentFontEntry >= 0)
                fontEntry(m_currentFontEntry).codePage = param;
            m_codePageDirty = true;
            return;
        default:
            return;
        }
    }
    if (g.dest == Dest::ColorTable) {
        const int component = std::clamp(param, 0, 255);
        if (info.word == Word::Red)
            m_red = component;
        else if (info.word == Word::Green)
            m_green = component;
        else if (info.word == Word::Blue)
            m_blue = component;
        return;
    }
    if (g.dest == Dest::Picture) {
        using K = RtfFormat::PictureKind;
        EmbeddedPicture& pic = m_picture;
        switch (info.word) {
        case Word::Blip:
            // A value of 0 marks a kind that is not handled; other values are the numbers of
            // PictureKind, which starts at 1 for that reason. Png is just a filler for an unknown
            // kind, as emitPicture drops such a picture.
            pic.known = info.value != 0;
            pic.kind = pic.known ? K(info.value) : K::Png;
            if (pic.kind == K::Wmf)
                pic.mappingMode = param;
            return;
        case Word::PicW:
            pic.nativeWidth = param;
            return;
        case Word::PicH:
            pic.nativeHeight = param;
            return;
        case Word::PicWGoal:
            pic.goalWidth = param;
            return;
        case Word::PicHGoal:
            pic.goalHeight = param;
            return;
        case Word::PicScaleX:
            pic.scaleX = param;
            return;
        case Word::PicScaleY:
            pic.scaleY = param;
            return;
        default:
            return;
        }
    }
    if (g.dest != Dest::Text)
        return;

    switch (info.word) {
    case Word::F:
        ch.font = param;
        m_codePageDirty = true;
        break;
    case Word::Plain:
        // Also goes back to the \deff font and ends hidden text.
        ch = CharState{};
        m_codePageDirty = true;
        break;
    case Word::B:
        ch.bold = on;
        break;
    case Word::I:
        ch.italic = on;
        break;
    case Word::Ul:
        ch.underline = on;
        break;
    case Word::UlNone:
        ch.underline = false;
        break;
    case Word::Strike:
        ch.strike = on;
        break;
    case Word::Super:
        ch.vertical = 1;
        break;
    case Word::Sub:
        ch.vertical = 2;
        break;
    case Word::NoSuperSub:
        ch.vertical = 0;
        break;
    case Word::Up:
        ch.vertical = hasParam && param == 0 ? 0 : 1;
        break;
    case Word::Dn:
        ch.vertical = hasParam && param == 0 ? 0 : 2;
        break;
    case Word::Fs:
        // A missing, zero or negative size falls back to 12 pt; the upper limit of 3276 half
        // points is 1638 pt.
        ch.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case Word::Cf:
        ch.foreground = param;
        break;
    case Word::Cb:
    case Word::Highlight:
        ch.background = param;
        break;
    case Word::V:
        flushText();
        ch.hidden = on;
        break;
    case Word::Pard:
        // Paragraph words return instead of breaking, because the run format does not depend on
        // them and a charsChanged() would be wasted.
        para = ParagraphFormat{};
        return;
    case Word::Ql:
        para.align = ParagraphFormat::Left;
        return;
    case Word::Qc:
        para.align = ParagraphFormat::Center;
        return;
    case Word::Qr:
        para.align = ParagraphFormat::Right;
        return;
    case Word::Qj:
        para.align = ParagraphFormat::Justify;
        return;
    case Word::Li:
        para.leftIndent = RtfFormat::paragraphTwips(param);
        return;
    case Word::Ri:
        para.rightIndent = RtfFormat::paragraphTwips(param);
        return;
    case Word::Fi:
        para.firstIndent = RtfFormat::paragraphTwips(param);
        return;
    case Word::Sb:
        para.spaceBefore = RtfFormat::paragraphTwips(param);
        return;
    case Word::Sa:
        para.spaceAfter = RtfFormat::paragraphTwips(param);
        return;
    case Word::Sl:
        para.lineSpacing = RtfFormat::paragraphTwips(param);
        return;
    case Word::SlMult:
        para.lineMultiple = on;
        return;
    case Word::Par:
    case Word::Page:
    case Word::Sect:
        if (!ch.hidden) {
            // A tab owed by a last cell would otherwise open the next paragraph.
            dropPendingCell();
            paragraphBreak();
        }
        return;
    case Word::Row:
        dropPendingCell();
        paragraphBreak();
        return;
    case Word::Cell:
        // Cells of a row stay on one line, separated by tabs: a table row is one question.
        if (m_pendingCell)
            emitChar(u'\t');
        // The tab is owed rather than written: emitChar pays it before the next character and \row
        // drops it. So "a\cell b\cell\row" gives "a", a tab, "b" and no trailing tab.
        m_pendingCell = true;
        return;
    case Word::Line:
        if (!ch.hidden)
            emitChar(0x2028);
        return;
    case Word::Tab:
        if (!ch.hidden)
            emitChar(u'\t');
        return;
    case Word::Symbol:
        if (!ch.hidden)
            emitChar(info.value);
        return;
    default:
        return;
    }
    charsChanged();
}

void Interpreter::hexByte() {
    int value = -1;
    // Both digits must be valid, or neither is consumed and they are read as ordinary input.
    if (m_end - m_p >= 2) {
        const int hi = hexValue(m_p[0]);
        const int lo = hexValue(m_p[1]);
        if (hi >= 0 && lo >= 0) {
            value = hi * 16 + lo;
            m_p += 2;
        }
    }
    // The fallback is counted first, so a damaged escape uses up one character too.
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
    } else if (inText()) {
        emitByte(static_cast<unsigned char>(value));
    }
}

void Interpreter::textByte(unsigned char byte) {
    switch (top().dest) {
    case Dest::Text:
        // Hidden text is tested after the fallback so that the count keeps running there.
        if (consumeFallback() || top().chars.hidden)
            return;
        if (byte == '\t')
            emitChar(u'\t');
        else if (byte >= 0x20)
            emitByte(byte);
        return;
    case Dest::FieldInstruction:
        // Each byte is taken as the character of the same number, without the code page; the
        // pattern in endField needs ASCII only.
        if (byte >= 0x20 && m_fieldInstruction.size() < kMaxFieldInstruction)
            m_fieldInstruction.append(QChar(char16_t(byte)));
        return;
    case Dest::FontTable:
        if (consumeFallback())
            return;
        // The semicolon ends the entry, and bytes after it are ignored until the next \f.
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
        // Two digits make a byte: "8" is kept, then "9" gives 8 * 16 + 9 = 137. The half may wait
        // across blanks and line breaks.
        if (m_pictureNibble < 0) {
            m_pictureNibble = v;
        } else {
            m_picture.data.append(static_cast<char>(m_pictureNibble * 16 + v));
            m_pictureNibble = -1;
        }
        return;
    }
    case Dest::UprChild:
    case Dest::Skip:
        return;
    }
}

void Interpreter::binary(int length) {
    // A negative length counts as 0 and one past the end is cut to what is left. Outside a picture
    // the bytes are passed over, so they are not read as RTF.
    const qsizetype n = std::clamp<qsizetype>(length, 0, m_end - m_p);
    if (top().dest == Dest::Picture)
        m_picture.data.append(m_p, n);
    m_p += n;
}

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
    // A scratch buffer kept between calls. The decoder adds the characters this byte completes,
    // which may be none in a multi-byte code page.
    m_decoded.resize(0);
    m_decoder.feed(byte, m_decoded);
    for (const QChar c : std::as_const(m_decoded))
        emitChar(c.unicode());
}

// Must run before characters join m_pending. runFormat sends waiting text under its old format
// before replacing it; the flush here then finds the buffer empty and just takes over the new
// generation.
void Interpreter::prepareAppend() {
    if (m_formatDirty)
        runFormat();
    if (m_pendingGeneration != m_generation)
        flushText();
}

void Interpreter::emitChar(char16_t ch) {
    if (m_pendingCell) {
        // Cleared before the call, or the nested emitChar would see the same debt and call itself
        // without end.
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
        // Cleared first, so the replacement character sent below does not find it again.
        m_highSurrogate = 0;
        if (QChar::isLowSurrogate(ch)) {
            // Both halves are appended together, so a run cannot end between them: 0xD83D and
            // 0xDE00 stay one U+1F600.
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
    // Paragraph separators that arrive as characters end the paragraph just as \par does; a
    // vertical tab becomes a line separator.
    case 0x2029:
        paragraphBreak();
        return;
    case 0x000B:
        ch = 0x2028;
        break;
    case u'\t':
    case 0x2028:
        break;
    // QTextDocument uses these itself, for embedded objects and frame boundaries, so they are not
    // let through as text.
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

// Sends the buffer under m_runFormat, so it has to be called before that format is replaced. A
// waiting half surrogate can no longer find its partner and goes out as U+FFFD.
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
    // Done even when there was nothing to send; prepareAppend relies on it.
    m_pendingGeneration = m_generation;
}

void Interpreter::paragraphBreak() {
    m_pendingCell = false;
    // The text belongs to the paragraph being ended, so it goes first.
    flushText();
    m_sink.paragraphEnd(top().paragraph);
}

// Converters from LaTeX write an index as an equation field with an empty result,
// "EQ \s\do5(2)" for a subscript 2: shown as its text, lowered for \do and raised for \up.
// Other fields show their result.
void Interpreter::endField() {
    m_stack.back().fieldRoot = false;
    // Any difference means the field had a visible result, which is already in the output.
    if (m_flushedChars + m_pending.size() != m_fieldTextStart)
        return;
    static const QRegularExpression shifted(
        QStringLiteral(R"(^\s*EQ\s*\\s\s*\\(do|up)\s*\d*\s*\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shifted.match(m_fieldInstruction);
    if (!match.hasMatch())
        return;
    const QString text = match.captured(2);
    if (text.isEmpty())
        return;
    // Set on the field's own group, which is about to close, so the shift ends with the field. For
    // "EQ \s\do5(2)" the captures are "do" and "2", giving a lowered "2".
    m_stack.back().chars.vertical =
        match.captured(1).compare(QLatin1String("up"), Qt::CaseInsensitive) == 0 ? 1 : 2;
    charsChanged();
    for (const QChar c : text)
        emitChar(c.unicode());
}

void Interpreter::emitPicture() {
    if (!m_picture.known || m_picture.data.isEmpty())
        return;
    // A picture is drawn in the format of the text around it (the group that held \pict).
    const Group holder = m_stack.size() > 1 ? m_stack[m_stack.size() - 2] : m_stack.back();
    if (holder.chars.hidden || holder.dest != Dest::Text)
        return;
    // The picture is the content of a new cell, so the tab owed by the previous one goes before
    // it.
    if (m_pendingCell) {
        m_pendingCell = false;
        emitChar(u'\t');
    }
    prepareAppend();
    // The text before the picture has to reach the sink first to keep the document order.
    flushText();
    m_sink.picture(m_picture, m_runFormat);
    m_picture = EmbeddedPicture{};
}

const RunFormat& Interpreter::runFormat() {
    if (!m_formatDirty)
        return m_runFormat;
    m_formatDirty = false;
    const CharState& ch = top().chars;
    RunFormat f;
    // The default font is resolved here rather than stored in the state; an id missing from the
    // font table leaves the family unset.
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
    // Comparing the result keeps a run whole when the format is changed and changed back with no
    // text between, as in "\b\b0". The test for 0 makes sure the first format gets a number even
    // if it equals the defaults.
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
    // Inside the font table the entry being read decides, so that a font name is decoded with its
    // own charset.
    const int fontId = top().dest == Dest::FontTable ? m_currentFontEntry
                       : top().chars.font >= 0       ? top().chars.font
                                                     : m_defaultFont;
    m_symbolText = false;
    if (const auto it = m_fonts.find(fontId); it != m_fonts.end()) {
        // The name of a Symbol font is ordinary text and must not be translated.
        m_symbolText = top().dest != Dest::FontTable &&
                       SymbolTable::isSymbolEncoded(it->second.name, it->second.charset);
        // A \cpg of the font wins over its charset, and that over the document's code page.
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
        // The first non-empty name stays if an id is defined twice.
        if (!name.isEmpty() && entry.name.isEmpty())
            entry.name = name;
    }
    m_fontName.clear();
    m_currentFontEntry = -1;
    // The code page may have been that of the entry just ended, and its new name can change the
    // format of text that uses it.
    m_codePageDirty = true;
    charsChanged();
}

void Interpreter::finishColor() {
    // A bare semicolon adds the automatic colour, as usual for entry 0. If some component was
    // given, missing ones count as 0: "\red255;" is pure red.
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.push_back(QColor());
    else
        m_colors.push_back(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
    m_red = m_green = m_blue = -1;
    charsChanged();
}

} // namespace

// Accepts blanks before the brace and between it and \rtf, the same ones run() passes over.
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
    return bytes.sliced(skipBlanks(brace + 1)).startsWith("\\rtf");
}

// Does not test the header: input without a brace gives just a documentEnd. The bytes are read in
// place and must stay alive until the call returns.
void parse(QByteArrayView bytes, TextSink& sink) {
    Interpreter(bytes, sink).run();
}

} // namespace RtfParser

} // namespace Quorvandel
