#pragma once

#include "text/TextSink.h"
#include "text/office/XmlReader.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace Quorvandel {

// The character and paragraph properties of Word's w:rPr and w:pPr, as a style, the document's
// defaults or a run or paragraph of the body give them: what is not given stays unset and comes
// from the level below (direct formats over the character style over the paragraph style over the
// document's defaults).
struct WordRunProperties {
    std::optional<QString> family;
    std::optional<int> halfPoints;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strike;
    std::optional<bool> doubleStrike;
    std::optional<bool> hidden;
    std::optional<int> vertical;
    std::optional<QColor> foreground; // invalid: automatic
    std::optional<QColor> highlight;  // invalid: none
    std::optional<QColor> shading;

    // Takes what this leaves unset from `base`.
    void inherit(const WordRunProperties& base);
    bool isHidden() const { return hidden.value_or(false); }
    RunFormat format() const;
};

struct WordParagraphProperties {
    std::optional<int> align; // ParagraphFormat::Align
    std::optional<int> leftIndent;
    std::optional<int> rightIndent;
    std::optional<int> firstIndent; // negative for a hanging indent
    std::optional<int> spaceBefore;
    std::optional<int> spaceAfter;
    std::optional<int> line;
    enum LineRule { Auto, Exact, AtLeast };
    std::optional<int> lineRule;
    // w:numPr: the numbering instance (0: none) and the level of the list the paragraph is an
    // item of.
    std::optional<int> numberingId;
    std::optional<int> numberingLevel;

    void inherit(const WordParagraphProperties& base);
    ParagraphFormat format() const;
};

// Reads w:rPr and w:pPr. Font names repeat on run after run: each is kept once and shared.
class WordPropertyReader {
public:
    // What was found besides the formats.
    struct Extras {
        QString styleId;          // w:rStyle or w:pStyle; empty when none
        bool markDeleted = false; // w:pPr/w:rPr holds w:del or w:moveFrom: the mark is gone
        bool dropCap = false;     // the paragraph is the large first letter of the next one
        void clear() {
            styleId.resize(0); // keeps the buffer for the next paragraph
            markDeleted = false;
            dropCap = false;
        }
    };

    // Reads the children of the current w:rPr up to its end. Earlier formats of a tracked
    // format change (w:rPrChange) are not read.
    void readRun(XmlReader& xml, WordRunProperties& run, Extras* extras);

    // Reads the children of the current w:pPr up to its end. Of the paragraph mark's own w:rPr
    // only its deletion counts.
    void readParagraph(XmlReader& xml, WordParagraphProperties& paragraph, Extras* extras);

private:
    QString face(QStringView name);
    void readNumbering(XmlReader& xml, WordParagraphProperties& paragraph);

    std::vector<QString> m_faces;
};

} // namespace Quorvandel
