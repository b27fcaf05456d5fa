#include "text/rtf/RtfLists.h"

#include "text/DocumentTerms.h"
#include "text/SymbolTable.h"
#include "text/rtf/RtfInterpreter.h"

#include <algorithm>

namespace Quorvandel {

namespace RtfInterpretation {

namespace {

// \levelnfcN: Word's numbering formats by number.
int kindOfFormat(int format) {
    switch (format) {
    case 1:
        return ListLabel::UpperRoman;
    case 2:
        return ListLabel::LowerRoman;
    case 3:
        return ListLabel::UpperLatin;
    case 4:
        return ListLabel::LowerLatin;
    case 22:
        return ListLabel::DecimalZero;
    case 23:
        return ListLabel::Bullet;
    case 58:
        return ListLabel::LowerCyrillic;
    case 59:
        return ListLabel::UpperCyrillic;
    case 255:
        return ListLevelDefinition::kNoNumber;
    default:
        return ListLabel::Decimal;
    }
}

bool isByteUnit(char16_t unit) {
    return unit >= RtfListTable::kByte && unit <= RtfListTable::kByte + 0xFF;
}

} // namespace

void RtfListTable::word(RtfControlWords::Word word, int param, std::size_t depth) {
    using RtfControlWords::Word;
    switch (word) {
    case Word::List:
        m_list = ListDefinition{};
        m_listId = 0;
        m_levelCount = 0;
        m_listDepth = depth;
        return;
    case Word::ListOverride:
        m_override = ListInstances::Instance{};
        m_overrideId = 0;
        m_overrideLevels = 0;
        m_overrideDepth = depth;
        // A damaged table may open an override inside the level of another: that level is over.
        m_overrideLevelDepth = 0;
        return;
    case Word::OverrideLevel:
        if (m_overrideDepth != 0) {
            m_overrideLevelDepth = depth;
            ++m_overrideLevels;
        }
        return;
    case Word::ListLevel:
        m_level = Level{};
        m_level->depth = depth;
        return;
    case Word::ListId:
        if (m_overrideDepth != 0)
            m_override.definition = param;
        else if (m_listDepth != 0)
            m_listId = param;
        return;
    case Word::Ls:
        if (m_overrideDepth != 0)
            m_overrideId = param;
        return;
    case Word::LevelStart:
        if (m_level) {
            m_level->definition.start = param;
        } else if (const std::optional<std::size_t> at = overrideLevel()) {
            // \levelstartat of an \lfolevel that restarts its level
            m_override.starts[*at] = param;
        }
        return;
    default:
        break;
    }
    if (!m_level)
        return;
    ListLevelDefinition& level = m_level->definition;
    switch (word) {
    case Word::LevelFormat:
        level.kind = kindOfFormat(param);
        return;
    case Word::LevelNoRestart:
        level.restartedBy = param != 0 ? 0 : -1;
        return;
    case Word::F:
        m_level->font = param;
        return;
    case Word::Li:
        level.leftIndent = DocumentTerms::paragraphTwips(param);
        return;
    case Word::Fi:
        level.firstIndent = DocumentTerms::paragraphTwips(param);
        level.hang = std::max(0, -*level.firstIndent);
        return;
    default:
        return;
    }
}

// The level of the override an \lfolevel open stands for; none past the ninth.
std::optional<std::size_t> RtfListTable::overrideLevel() const {
    if (m_overrideLevelDepth == 0 || m_overrideLevels < 1 || m_overrideLevels > kListLevels)
        return std::nullopt;
    return std::size_t(m_overrideLevels - 1);
}

void RtfListTable::levelText(char16_t unit) {
    if (!m_level || m_level->textDone)
        return;
    if (unit == u';') {
        m_level->textDone = true;
        return;
    }
    if (m_level->text.size() < 256)
        m_level->text += QChar(unit);
}

void RtfListTable::groupClosed(std::size_t depth, const Decode& decode) {
    if (m_level && depth == m_level->depth)
        finishLevel(decode);
    if (depth == m_overrideLevelDepth)
        m_overrideLevelDepth = 0;
    if (depth == m_listDepth) {
        m_listDepth = 0;
        m_lists.addDefinition(m_listId, m_list);
    }
    if (depth == m_overrideDepth) {
        m_overrideDepth = 0;
        if (m_overrideId != 0)
            m_lists.addInstance(m_overrideId, m_override);
    }
}

// A level text is its length, then as many characters, where the bytes 0 to 8 stand for the
// numbers of levels 1 to 9.
void RtfListTable::finishLevel(const Decode& decode) {
    Level level = std::move(*m_level);
    m_level.reset();
    QString text;
    if (!level.text.isEmpty()) {
        const char16_t first = level.text.front().unicode();
        const qsizetype length = isByteUnit(first) ? first - kByte : first;
        for (const QChar c : QStringView(level.text)
                                 .sliced(1)
                                 .first(std::min<qsizetype>(length, level.text.size() - 1))) {
            const char16_t unit = c.unicode();
            if (isByteUnit(unit) && unit - kByte < kListLevels)
                text += QChar(char16_t(1 + unit - kByte));
            else
                text += c;
        }
    }
    ListLevelDefinition& d = level.definition;
    d.text = decode(text, level.font, d.kind == ListLabel::Bullet);
    if (m_overrideLevelDepth != 0) {
        if (const std::optional<std::size_t> at = overrideLevel())
            m_override.levels[*at] = std::move(d);
    } else if (m_listDepth != 0 && m_levelCount < kListLevels) {
        m_list.levels[std::size_t(m_levelCount++)] = std::move(d);
    }
}

void RtfParagraphNumbering::begin() {
    m_reading = Definition{};
    m_beforeUnits.clear();
    m_afterUnits.clear();
}

void RtfParagraphNumbering::word(RtfControlWords::Word word, bool hasParam, int param) {
    using RtfControlWords::Word;
    switch (word) {
    case Word::PnLevel:
        m_reading.level = std::clamp(param, 1, kListLevels) - 1;
        return;
    case Word::PnLevelBody:
        m_reading.level = 0;
        return;
    case Word::PnLevelBullet:
        m_reading.level = 0;
        m_reading.kind = ListLabel::Bullet;
        return;
    case Word::PnLevelContinue:
        m_reading.continues = true;
        return;
    case Word::PnStart:
        m_reading.start = hasParam ? param : 1;
        return;
    case Word::PnFont:
        m_reading.font = param;
        return;
    case Word::PnIndent:
        m_reading.hang = std::clamp(param, 0, DocumentTerms::kMaxParagraphTwips);
        return;
    default:
        return;
    }
}

void RtfParagraphNumbering::text(QStringView text, bool after) {
    QString& units = after ? m_afterUnits : m_beforeUnits;
    if (units.size() < 64)
        units += text;
}

void RtfParagraphNumbering::setKind(int kind) {
    if (m_reading.kind != ListLabel::Bullet)
        m_reading.kind = kind;
}

int RtfParagraphNumbering::end(const RtfListTable::Decode& decode) {
    const bool bullet = m_reading.kind == ListLabel::Bullet;
    m_reading.before = decode(m_beforeUnits, m_reading.font, bullet);
    m_reading.after = decode(m_afterUnits, m_reading.font, false);
    // A file that numbers every paragraph anew keeps as many definitions as it has paragraphs;
    // one like the last one is shared.
    if (m_definitions.empty() || !sameAs(m_definitions.back(), m_reading))
        m_definitions.push_back(m_reading);
    return int(m_definitions.size()) - 1;
}

bool RtfParagraphNumbering::isItem(int definition) const {
    return definition >= 0 && definition < int(m_definitions.size()) &&
           !m_definitions[std::size_t(definition)].continues;
}

ListItem RtfParagraphNumbering::count(int definition) {
    if (!isItem(definition)) {
        m_previous = -1;
        return {};
    }
    const Definition& d = m_definitions[std::size_t(definition)];
    const bool goesOn = m_previous >= 0 && sameAs(m_definitions[std::size_t(m_previous)], d);
    if (!goesOn) {
        m_counters = ListCounters{};
        ++m_sequences;
    }
    m_previous = definition;
    ListDefinition numbering;
    ListLevelDefinition& level = numbering.levels[std::size_t(d.level)];
    level.kind = d.kind;
    level.start = d.start;
    level.hang = d.hang;
    level.text =
        d.kind == ListLabel::Bullet ? d.before : d.before + QChar(char16_t(1 + d.level)) + d.after;
    // Lists of \pn are told from those of the list table by their negative numbers.
    return m_counters.count(numbering, d.level, -m_sequences);
}

bool RtfParagraphNumbering::sameAs(const Definition& a, const Definition& b) {
    return a.kind == b.kind && a.level == b.level && a.continues == b.continues &&
           a.start == b.start && a.hang == b.hang && a.before == b.before && a.after == b.after;
}

// What the interpreter does with the lists: the words of the tables, of a paragraph's list and
// of its own numbering, and the labels that stand before the paragraphs' text.

// True when the word was one of the lists'.
bool Interpreter::listWord(const RtfControlWords::Info& info, bool hasParam, int param) {
    Group& g = top();
    switch (info.word) {
    case Word::ListTable:
        enterDestination(g.dest == Dest::Text ? Dest::ListTable : Dest::Skip);
        return true;
    case Word::LevelText:
        enterDestination(g.dest == Dest::ListTable ? Dest::LevelText : Dest::Skip);
        return true;
    case Word::ParagraphNumbering:
        if (g.dest != Dest::Text || g.chars.hidden) {
            enterDestination(Dest::Skip);
        } else if (enterDestination(Dest::Numbering)) {
            g.numberingRoot = true;
            m_paragraphNumbering.begin();
        }
        return true;
    case Word::PnTextBefore:
    case Word::PnTextAfter:
        enterDestination(g.dest != Dest::Numbering         ? Dest::Skip
                         : info.word == Word::PnTextBefore ? Dest::NumberingBefore
                                                           : Dest::NumberingAfter);
        return true;
    case Word::ListText:
        // The number as text for readers without lists (Word, LibreOffice, TextEdit) or the
        // only sign of one (WordPad's \pntext), in a group of its own before the paragraph's
        // text: the paragraph around that group is a list item.
        if (m_overflowDepth == 0 && m_stack.size() > 1)
            m_stack[m_stack.size() - 2].paragraph.listItem = true;
        if (g.dest == Dest::Text && !g.chars.hidden && !m_capturingLabel) {
            if (m_labelPending)
                resolveLabel();
            flushText();
            g.labelRoot = true;
            m_capturingLabel = true;
            m_label.clear();
        }
        return true;
    default:
        break;
    }
    if (g.dest == Dest::ListTable) {
        m_listTable.word(info.word, param, m_stack.size());
        return true;
    }
    if (g.dest == Dest::Numbering) {
        if (info.word == Word::PnFormat)
            m_paragraphNumbering.setKind(info.value);
        else
            m_paragraphNumbering.word(info.word, hasParam, param);
        return true;
    }
    if (g.dest == Dest::Text) {
        if (info.word == Word::Ls) {
            g.listOverride = param;
            g.paragraph.listItem = hasParam && param > 0;
            return true;
        }
        if (info.word == Word::Ilvl) {
            g.listLevel = std::clamp(param, 0, kListLevels - 1);
            return true;
        }
    }
    return false;
}

void Interpreter::listGroupClosed(const Group& closing) {
    const auto decode = [this](QStringView units, int font, bool bullet) {
        return decodeListText(units, font, bullet);
    };
    if (closing.dest == Dest::ListTable || closing.dest == Dest::LevelText) {
        m_listTable.groupClosed(m_stack.size(), decode);
        // The tables are read once their groups close: the paragraphs come after them.
        if (closing.dest == Dest::ListTable && m_stack.size() > 1 &&
            m_stack[m_stack.size() - 2].dest != Dest::ListTable)
            m_listTable.resolve();
    }
    if (closing.numberingRoot && m_stack.size() > 1)
        m_stack[m_stack.size() - 2].paragraphNumbering = m_paragraphNumbering.end(decode);
    if (closing.labelRoot) {
        m_labelFormat = runFormat();
        m_capturingLabel = false;
        m_labelPending = !m_label.isEmpty();
    }
}

// A byte of a level text or of the text around a paragraph's number: as a byte until its font
// is known, but for plain ASCII.
void Interpreter::listText(unsigned char byte, bool hex) {
    const char16_t unit =
        !hex && byte < 0x80 ? char16_t(byte) : char16_t(RtfListTable::kByte + byte);
    const Dest dest = top().dest;
    if (dest == Dest::LevelText) {
        m_listTable.levelText(unit);
    } else {
        const QChar c(unit);
        m_paragraphNumbering.text(QStringView(&c, 1), dest == Dest::NumberingAfter);
    }
}

QString Interpreter::decodeListText(QStringView units, int font, bool bullet) {
    QString face;
    int charset = -1;
    int codePage = m_defaultCodePage;
    if (const auto it = m_fonts.find(font >= 0 ? font : m_defaultFont); it != m_fonts.end()) {
        face = it->second.name;
        charset = it->second.charset;
        if (it->second.codePage > 0)
            codePage = it->second.codePage;
        else if (const int cp = CodePages::forCharset(charset); cp > 0)
            codePage = cp;
    }
    // The bytes of a Symbol or picture font are glyph numbers, which bulletText() reads.
    const bool glyphs = SymbolTable::isSymbolEncoded(face, charset) ||
                        face.startsWith(QLatin1StringView("Wingdings"), Qt::CaseInsensitive);
    CodePages::ByteDecoder decoder;
    decoder.setCodePage(codePage);
    QString text;
    for (const QChar c : units) {
        const char16_t unit = c.unicode();
        if (unit < RtfListTable::kByte || unit > RtfListTable::kByte + 0xFF) {
            text += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(unit - RtfListTable::kByte);
        if (glyphs)
            text += QChar(char16_t(byte));
        else
            decoder.feed(byte, text);
    }
    if (!bullet)
        return text;
    // A symbol font of another name reads as Symbol does.
    const bool wingdings = face.startsWith(QLatin1StringView("Wingdings"), Qt::CaseInsensitive);
    return bulletText(text, glyphs && !wingdings ? QStringLiteral("Symbol") : face);
}

bool Interpreter::isListParagraph(const Group& g) const {
    return (g.listOverride != 0 && m_listTable.contains(g.listOverride)) ||
           m_paragraphNumbering.isItem(g.paragraphNumbering);
}

ParagraphFormat Interpreter::endingParagraph() {
    if (m_labelPending)
        resolveLabel();
    flushText();
    const Group& g = top();
    ParagraphFormat format = g.paragraph;
    if (g.listOverride != 0 && m_listTable.contains(g.listOverride)) {
        m_paragraphNumbering.interrupt();
        format.list = m_listTable.count(g.listOverride, g.listLevel).value_or(ListItem{});
    } else {
        format.list = m_paragraphNumbering.count(g.paragraphNumbering);
    }
    return format;
}

// The label before a paragraph's text is the list's where the paragraph is an item of a list;
// elsewhere it is the paragraph's own text, as every reader without lists shows it.
void Interpreter::resolveLabel() {
    m_labelPending = false;
    if (isListParagraph(top()))
        return;
    flushText();
    ++m_generation;
    m_sink.text(m_label, m_labelFormat, m_generation);
    m_flushedChars += m_label.size();
    ++m_generation;
    m_pendingGeneration = m_generation;
    m_formatDirty = true;
}

} // namespace RtfInterpretation

} // namespace Quorvandel
