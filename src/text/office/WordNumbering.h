#pragma once

#include "text/ListNumbering.h"
#include "text/TextSink.h"
#include "text/office/WordProperties.h"
#include "text/office/XmlReader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Quorvandel {

// The numbering of a Word document (word/numbering.xml): the list definitions (w:abstractNum)
// and the numbering instances the paragraphs name (w:num), read into ListInstances.
class WordNumbering {
public:
    // Reads the numbering part; an empty part gives no numbering. The message of a part that is
    // not well-formed, empty when it reads.
    QString read(const QByteArray& part, WordPropertyReader& properties);

    // What the level gives the paragraphs it numbers (their indents); nothing for an instance the
    // part lacks.
    std::optional<WordParagraphProperties> levelParagraph(int instance, int level) const;
    // Counts the next item of the instance's level; nothing for an instance the part lacks.
    std::optional<ListItem> count(int instance, int level) {
        return m_lists.count(instance, level);
    }

private:
    void readDefinition(XmlReader& xml, WordPropertyReader& properties);
    void readInstance(XmlReader& xml, WordPropertyReader& properties);
    static int readLevel(XmlReader& xml, WordPropertyReader& properties,
                         ListLevelDefinition& level);

    ListInstances m_lists;
};

} // namespace Quorvandel
