#pragma once

// Part of the RTF interpreter (see RtfInterpreter.h): the lists of a file. Word 97 and later and
// LibreOffice define lists in \listtable and name them per paragraph by \lsN of
// \listoverridetable; Word 6 and 95, WordPad and the rich-edit control number a paragraph by a
// \pn group of its own. Either way the label a reader without lists would show stands before the
// paragraph's text in \listtext or \pntext.

#include "text/ListNumbering.h"
#include "text/rtf/RtfControlWords.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvandel {

namespace RtfInterpretation {

// \listtable and \listoverridetable as their control words come, into ListInstances.
class RtfListTable {
public:
    // Turns the bytes of a level text (\'hh, as byte units) into characters in the font with
    // that number (-1: the document's default); a bullet's into the characters it shows.
    using Decode = std::function<QString(QStringView units, int font, bool bullet)>;
    // Level texts keep a byte \'hh as the unit kByte + hh until their font is known.
    static constexpr char16_t kByte = 0xE000;

    // A control word inside the tables; `depth` is the depth of the group it stands in.
    void word(RtfControlWords::Word word, int param, std::size_t depth);
    // A unit of a level text (\leveltext), in order.
    void levelText(char16_t unit);
    // The group of this depth closed.
    void groupClosed(std::size_t depth, const Decode& decode);

    bool contains(int override) const { return m_lists.contains(override); }
    std::optional<ListItem> count(int override, int level) {
        return m_lists.count(override, level);
    }
    // Binds the overrides to their lists; once both tables are read.
    void resolve() { m_lists.resolve(); }

private:
    struct Level {
        ListLevelDefinition definition;
        QString text;
        int font = -1;
        bool textDone = false; // the level text's ';' came
        std::size_t depth = 0;
    };

    void finishLevel(const Decode& decode);
    std::optional<std::size_t> overrideLevel() const;

    ListInstances m_lists;
    // The list or override being read and the group that holds it (0: none).
    ListDefinition m_list;
    int m_listId = 0;
    int m_levelCount = 0;
    std::size_t m_listDepth = 0;
    ListInstances::Instance m_override;
    int m_overrideId = 0;
    int m_overrideLevels = 0;
    std::size_t m_overrideDepth = 0;
    std::size_t m_overrideLevelDepth = 0;
    std::optional<Level> m_level;
};

// A paragraph's own numbering (\pn), and the numbers the paragraphs so numbered take: a
// paragraph numbered as the one before it counts on from it, any other starts afresh.
class RtfParagraphNumbering {
public:
    struct Definition {
        int kind = ListLabel::Decimal;
        int level = 0;
        bool continues = false; // \pnlvlcont: the paragraph goes on the item before it, unlabelled
        int start = 1;
        int font = -1;
        int hang = 0;
        QString before; // \pntxtb
        QString after;  // \pntxta
    };

    // Control words and text of a \pn group being read.
    void begin();
    void word(RtfControlWords::Word word, bool hasParam, int param);
    void setKind(int kind); // a format word (\pndec ...); a bullet stays a bullet
    void text(QStringView text, bool after);
    // The \pn group closed: the definition's number, for the paragraph that holds it.
    int end(const RtfListTable::Decode& decode);

    // The item of a paragraph with this definition (-1: none), counted; a paragraph outside
    // lists ends the numbering of the paragraphs before it.
    ListItem count(int definition);
    void interrupt() { m_previous = -1; }
    bool isItem(int definition) const;

private:
    static bool sameAs(const Definition& a, const Definition& b);

    std::vector<Definition> m_definitions;
    Definition m_reading;
    QString m_beforeUnits;
    QString m_afterUnits;
    ListCounters m_counters;
    int m_previous = -1; // the definition of the paragraph before, if numbered
    int m_sequences = 0; // the numberings begun, each a list of its own
};

} // namespace RtfInterpretation

} // namespace Quorvandel
