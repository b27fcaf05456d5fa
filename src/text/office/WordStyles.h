#pragma once

#include "text/office/WordProperties.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace Quorvandel {

// The styles of a Word document (word/styles.xml), each resolved once through its w:basedOn chain:
// a paragraph style over the document's defaults (w:docDefaults), a character style on its own,
// to be laid over the paragraph's.
class WordStyles {
public:
    struct ParagraphStyle {
        WordParagraphProperties paragraph;
        WordRunProperties run;
    };

    // Reads the styles part; an empty part gives no styles. The message of a part that is not
    // well-formed, empty when it reads.
    QString read(const QByteArray& part, WordPropertyReader& reader);

    // The paragraph style of this id; an unknown or empty id gives the default paragraph style.
    const ParagraphStyle& paragraphStyle(QStringView id) const;
    // The character style of this id; nothing for an unknown one.
    const WordRunProperties* characterStyle(QStringView id) const;

private:
    ParagraphStyle m_defaultParagraph;
    std::vector<ParagraphStyle> m_paragraphStyles;
    std::vector<WordRunProperties> m_characterStyles;
    // Ids sorted, each with its style's place in the list.
    std::vector<std::pair<QString, int>> m_paragraphIds;
    std::vector<std::pair<QString, int>> m_characterIds;
};

} // namespace Quorvandel
