#pragma once

#include "text/TextSink.h"

#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

namespace Quorvandel {

// A level of a list as Word (numbering.xml, RTF \listtable), LibreOffice (a list style) or old
// RTF paragraph numbering (\pn) defines it.
struct ListLevelDefinition {
    static constexpr int kNoNumber = -1; // a kind: the level's items count but show no number
    int kind = ListLabel::Decimal;
    // The label: char16_t(1 + n) stands for the number of level n ("\1.\2)" reads "1.2)"); a
    // Bullet level's label is its text alone.
    QString text;
    int start = 1;
    // Items of the levels above this one (level < restartedBy) restart it; -1: those of every
    // level above.
    int restartedBy = -1;
    bool repeatLetters = true;
    int hang = 0; // twips the label takes before the text
    // What the level gives the paragraphs it numbers, unless they say otherwise (twips).
    std::optional<int> leftIndent;
    std::optional<int> firstIndent;
};

inline constexpr int kListLevels = 9;

// A bullet as a file writes it, in the characters it shows: the glyphs of the Symbol font and the
// common bullets of the Wingdings fonts become the characters they stand for, and Word's "o" (in
// Courier New) the white bullet it looks like.
QString bulletText(QStringView text, const QString& face);

struct ListDefinition {
    std::array<ListLevelDefinition, kListLevels> levels;
};

// The numbers of one list as its items come: an item of a level counts on from the one before,
// or starts at the level's start, and restarts the levels below it.
class ListCounters {
public:
    // Counts an item of `level` (brought within the nine levels) of a list so defined, which the
    // readers call `list`.
    ListItem count(const ListDefinition& definition, int level, int list);
    // The next item of `level` is numbered `number`, whatever comes before.
    void restartAt(int level, int number);

private:
    QString numbersIn(const ListDefinition& definition, QStringView text) const;

    std::array<int, kListLevels> m_numbers{};
    std::array<bool, kListLevels> m_counted{};
    std::array<std::optional<int>, kListLevels> m_restarts;
};

// The lists of a Word document or an RTF file: the definitions (w:abstractNum, \list) and the
// instances the paragraphs name (w:num, \listoverride), each of one definition and maybe with
// levels of its own, and the numbers their items take as the paragraphs come. As in Word, the
// instances of one definition count on from each other, unless an instance restarts a level
// (w:startOverride, \listoverridestartat), which gives it numbers of its own.
class ListInstances {
public:
    struct Instance {
        int definition = -1;
        std::array<std::optional<int>, kListLevels> starts;
        std::array<std::optional<ListLevelDefinition>, kListLevels> levels;
    };

    // A later definition or instance of an id replaces the one before.
    void addDefinition(int id, const ListDefinition& definition);
    void addInstance(int id, Instance instance);
    // Binds the instances to their definitions, once all are read.
    void resolve();

    bool contains(int instance) const { return m_instances.count(instance) > 0; }
    // The instance's level; nothing for an instance unknown.
    const ListLevelDefinition* level(int instance, int level) const;
    // Counts the next item of the instance's level; nothing for an instance unknown.
    std::optional<ListItem> count(int instance, int level);

private:
    struct Resolved {
        ListDefinition numbering;
        std::array<std::optional<int>, kListLevels> starts;
        int counters = 0; // the list whose numbers it takes, 1 on
        bool used = false;
    };

    std::unordered_map<int, ListDefinition> m_definitions;
    std::unordered_map<int, Instance> m_declared;
    std::unordered_map<int, Resolved> m_instances;
    std::unordered_map<int, ListCounters> m_counters;
};

} // namespace Quorvandel
