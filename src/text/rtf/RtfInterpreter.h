#pragma once

// The RTF interpreter's inner parts, shared by the files that implement it: the tokenizer and
// group stack (RtfParser.cpp), the meaning of control words (RtfControlWordEffects.cpp), and what
// reaches the sink (RtfOutput.cpp). Nothing outside the RTF parser includes this.

#include "text/SymbolTable.h"
#include "text/TextSink.h"
#include "text/plain/CodePages.h"
#include "text/rtf/RtfControlWords.h"
#include "text/rtf/RtfLists.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Quorvandel {

namespace RtfInterpretation {

using RtfControlWords::Word;

enum class Dest {
    Text,             // visible text
    Skip,             // a group whose content is not shown
    FontTable,        // \fonttbl and its entries
    ColorTable,       // \colortbl
    Picture,          // \pict
    FieldInstruction, // \fldinst: read as the instruction of the field around it
    UprChild,         // a group directly inside \upr: \ud is kept, the ANSI twin is skipped
    Shape,            // \shpinst: a drawing shape's properties, of which only its picture shows
    PropertyName,     // \sn: the name of a shape property
    PicturesOnly,     // a shape's picture (\sv of "pib") or its fallback (\shprslt)
    ListTable,        // \listtable and \listoverridetable
    LevelText,        // \leveltext of a list level
    Numbering,        // \pn: a paragraph's own numbering
    NumberingBefore,  // \pntxtb: the text before its number
    NumberingAfter,   // \pntxta: the text after it
};

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;
    int foreground = 0; // colour table index; 0 is the automatic colour
    int background = 0;
    bool operator==(const CharState&) const = default;
};

struct Group {
    CharState chars;
    ParagraphFormat paragraph;
    Dest dest = Dest::Text;
    Dest beforeUpr = Dest::Text; // the destination a \ud inside this \upr group returns to
    bool upr = false;
    bool pictureRoot = false;      // the group that holds \pict
    bool fieldRoot = false;        // the group that holds \field
    bool shapeRoot = false;        // the group that holds \shp or \shpgrp
    bool shapePictureRoot = false; // the group that holds \shppict
    bool labelRoot = false;        // the group that holds \listtext or \pntext
    bool numberingRoot = false;    // the group that holds \pn
    // the paragraph's list (\lsN, 0: none) and level, and its own numbering (-1: none)
    int listOverride = 0;
    int listLevel = 0;
    int paragraphNumbering = -1;
    int unicodeSkip = 1; // \ucN
};

// A drawing shape being read: where it stands on the page, in twips, and whether it has shown
// its picture.
struct Shape {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool pictureShown = false;
};

struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0;
};

// Deeper nesting than this is read as if at this depth: no real document comes near it, and it
// keeps hostile input from growing the stack without bound.
inline constexpr std::size_t kMaxDepth = 512;
// Shapes nest only in groups of shapes; deeper nesting than this is damage, its shapes not read.
inline constexpr std::size_t kMaxShapes = 64;
// An equation field's instruction is a line; a longer one is damage and is cut.
inline constexpr qsizetype kMaxFieldInstruction = 4096;

inline int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline bool isPlainText(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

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
        const Group& g = m_stack.back();
        return g.dest == Dest::Text && !g.chars.hidden && m_fallback == 0 && !m_pendingCell &&
               !m_highSurrogate && m_decoder.isSingleByte() && !m_symbolText && !m_capturingLabel;
    }
    void dropPendingCell() { m_pendingCell = false; }
    // Text in a format of its own; the text after it takes the format of the groups again.
    void emitInFormat(QStringView text, const RunFormat& format);
    void emitPicture();
    void endField();
    void shapeWord(Word word, int param);
    bool followsShownShapePicture() const;

    // Lists.
    bool listWord(const RtfControlWords::Info& info, bool hasParam, int param);
    void listGroupClosed(const Group& closing);
    void listText(unsigned char byte, bool hex);
    QString decodeListText(QStringView units, int font, bool bullet);
    bool isListParagraph(const Group& g) const;
    // The format of the paragraph that ends now, with its place in its list, counted.
    ParagraphFormat endingParagraph();
    void resolveLabel();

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
        return index > 0 && index < int(m_colors.size()) ? m_colors[index] : QColor();
    }
    FontEntry& fontEntry(int id) { return m_fonts[id]; }
    void finishFontName();
    void finishColor();

    const char* m_p;
    const char* m_end;
    TextSink& m_sink;
    std::vector<Group> m_stack;
    std::size_t m_overflowDepth = 0;
    bool m_ignorableNext = false;
    bool m_atGroupStart = false;
    int m_fallback = 0;

    // document tables
    int m_defaultCodePage = 1252;
    int m_defaultFont = -1;
    std::unordered_map<int, FontEntry> m_fonts;
    int m_currentFontEntry = -1;
    QString m_fontName;
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    // text output
    CodePages::ByteDecoder m_decoder;
    bool m_codePageDirty = true;
    bool m_symbolText = false; // the text's font is Symbol-encoded (SymbolTable)
    QString m_decoded;
    QString m_pending;
    quint64 m_pendingGeneration = 0;
    bool m_pendingCell = false;
    bool m_formatDirty = true;
    quint64 m_generation = 0;
    RunFormat m_runFormat;
    char16_t m_highSurrogate = 0;

    // field being read: its instruction, and how much text the document had when it began
    QString m_fieldInstruction;
    qint64 m_fieldTextStart = 0;
    qint64 m_flushedChars = 0;

    // picture being read
    EmbeddedPicture m_picture;
    int m_pictureNibble = -1;
    int m_picturesShown = 0;

    // lists, and the label a reader without lists would show before the paragraph's text
    RtfListTable m_listTable;
    RtfParagraphNumbering m_paragraphNumbering;
    bool m_capturingLabel = false;
    bool m_labelPending = false; // a label came, and whether it is text is not known yet
    QString m_label;
    RunFormat m_labelFormat;

    // drawing shapes open, the innermost last
    std::vector<Shape> m_shapes;
    QString m_propertyName;
    // A \shppict group offers the picture a \nonshppict group right after it offers again for
    // older readers: where the last \shppict that showed a picture ended, and where the group
    // opened last began.
    int m_picturesBeforeShapePicture = 0;
    const char* m_shownShapePictureEnd = nullptr;
    const char* m_groupStart = nullptr;
};

} // namespace RtfInterpretation

} // namespace Quorvandel
