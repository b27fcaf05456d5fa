#pragma once

#include "text/ListNumbering.h"
#include "text/TextSink.h"
#include "text/WordProperties.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

class QXmlStreamReader;

namespace Quorvandel {

// The numbering of a Word document (word/numbering.xml): the list definitions (w:abstractNum)
// and the numbering instances the paragraphs name (w:num), and the numbers their items take as
// the paragraphs come. As in Word, the instances of one definition count on from each other,
// unless an instance restarts a level (w:startOverride), which gives it numbers of its own.
class WordNumbering {
public:
    // Reads the numbering part; an empty part gives no numbering. The message of a part that is
    // not well-formed, empty when it reads.
    QString read(const QByteArray& part, WordPropertyReader& properties);

    // What the level gives the paragraphs it numbers (their indents); nothing for an instance or
    // level that numbers nothing.
    const WordParagraphProperties* levelParagraph(int instance, int level) const;
    // Counts the next item of the instance's level; nothing for an instance the part lacks.
    std::optional<ListItem> count(int instance, int level);

private:
    struct Level {
        ListLevelDefinition definition;
        WordParagraphProperties paragraph;
    };
    struct Definition {
        std::array<Level, kListLevels> levels;
    };
    struct Instance {
        int definition = -1;
        std::array<std::optional<int>, kListLevels> starts;   // w:startOverride
        std::array<std::optional<Level>, kListLevels> levels; // w:lvlOverride/w:lvl
        // Resolved once the whole part is read.
        ListDefinition numbering;
        std::array<WordParagraphProperties, kListLevels> paragraphs;
        int counters = 0; // the list whose numbers it takes, 1 on
        bool used = false;
    };

    void readDefinition(QXmlStreamReader& xml, WordPropertyReader& properties);
    void readInstance(QXmlStreamReader& xml, WordPropertyReader& properties);
    static int readLevel(QXmlStreamReader& xml, WordPropertyReader& properties, Level& level);
    void resolve();

    std::unordered_map<int, Definition> m_definitions;
    std::unordered_map<int, Instance> m_instances;
    std::unordered_map<int, ListCounters> m_counters;
};

} // namespace Quorvandel
