/*
 * Replaces the lists in a written package's content.xml with ones that keep the document's labels,
 * numbers and continuations. blocksOf reduces the document to one record per block, planOf turns
 * these into one step per block plus the lists and styles they need, and rewritten copies the XML
 * token by token while applying the steps. The stages are tied together by order alone: the nth
 * paragraph element of the body takes the nth step. If the counts differ, the result is dropped
 * and the part keeps its old bytes.
 */
#include "text/office/OpenDocumentListWriter.h"

#include "text/ListLabels.h"
#include "text/office/OpenDocumentNames.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvandel {

namespace OpenDocumentListWriter {
namespace {

using namespace OpenDocumentNames;
using namespace Qt::Literals::StringLiterals;

constexpr int kLevels = 10; // the levels a list style of OpenDocument has

// A block as the lists see it.
struct Block {
    // Null outside lists, and then level, number and label keep their defaults.
    const QTextList* list = nullptr;
    int level = 0;
    int number = 0;
    ListLabel label;
    // the table cell or frame it stands in: a list goes on only among its siblings
    const QTextFrame* frame = nullptr;
    int row = -1;
    int column = -1;
};

// What comes before a block's paragraph.
struct Step {
    int structure = -1; // the list the paragraph is an item of; -1 outside lists
    bool opens = false; // that list starts here
    int level = 0;
    // Set only where a reader's own counting would give another number.
    std::optional<int> startValue;
};

// A list of the package: its style, and the list it goes on from.
struct Structure {
    // Both fields are indexes, into Plan::styles and Plan::structures. The style is known only
    // when the list closes; continues points to an earlier list, or is -1 for a fresh one.
    int style = 0;
    int continues = -1;
};

struct Plan {
    std::vector<Step> steps; // one per block
    std::vector<Structure> structures;
    // A level that no item of the list uses stays unset. Lists whose levels all match share one
    // entry.
    std::vector<std::array<std::optional<ListLabel>, kLevels>> styles;
    // An item's first line leaves its label room in the document; OpenDocument hangs the label
    // instead: the first-line indent of each item's block format (pixels), by its index.
    QHash<int, double> firstIndents;
};

// Serves both for a list's xml:id and for the continue-list that refers to it, so the two agree.
// Index 0 gives "list1".
QString structureId(int structure) {
    return u"list"_s + QString::number(structure + 1);
}

QString styleName(int style) {
    return u"QL"_s + QString::number(style + 1);
}

// Returns exactly one entry per block in document order, list item or not; planOf and rewritten
// both count on that.
std::vector<Block> blocksOf(const QTextDocument& document) {
    std::vector<Block> blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        Block block;
        block.list = b.textList();
        QTextCursor at(b);
        block.frame = at.currentFrame();
        // Cells of one table share its frame, so the row and column are needed to tell them apart.
        // Outside tables both stay -1.
        if (const QTextTable* table = at.currentTable()) {
            const QTextTableCell cell = table->cellAt(b.position());
            block.row = cell.row();
            block.column = cell.column();
        }
        if (block.list) {
            const QTextListFormat format = block.list->format();
            // Levels count from 0 here, so anything deeper than the tenth level is folded into
            // index 9.
            block.level = std::min(ListLabels::levelOf(format), kLevels - 1);
            block.number = ListLabels::numberOf(b);
            block.label = ListLabels::labelOf(format);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

bool sameContainer(const Block& a, const Block& b) {
    return a.frame == b.frame && a.row == b.row && a.column == b.column;
}

// How the label looks, which a list style keeps, without the room it takes.
bool sameLook(const ListLabel& a, const ListLabel& b) {
    // The hang is compared too, as writeStyle turns it into indents: two labels alike in all but
    // their hang get separate styles.
    return a.kind == b.kind && a.prefix == b.prefix && a.suffix == b.suffix &&
           a.bullet == b.bullet && a.repeatLetters == b.repeatLetters && a.hang == b.hang;
}

// Finds a style with the same levels set and the same look on each, or appends one. A list with
// only level 0 does not share the style of a list that also uses level 1, even if their level 0
// matches.
int styleFor(Plan& plan, const std::array<std::optional<ListLabel>, kLevels>& levels) {
    for (std::size_t i = 0; i < plan.styles.size(); ++i) {
        bool same = true;
        for (int level = 0; level < kLevels && same; ++level) {
            const auto& a = plan.styles[i][std::size_t(level)];
            const auto& b = levels[std::size_t(level)];
            same = a.has_value() == b.has_value() && (!a || sameLook(*a, *b));
        }
        if (same)
            return int(i);
    }
    plan.styles.push_back(levels);
    return int(plan.styles.size()) - 1;
}

// Which lists the items make, where they go on, and where the count that OpenDocument gives
// (each level counts on from the one before in its list and starts again under a new item of
// the level above) is not the item's own number.
Plan planOf(const std::vector<Block>& blocks, const QTextDocument& document) {
    Plan plan;
    plan.steps.resize(blocks.size());
    // The last number given at each level, and the latest list that belongs to the chain. It
    // outlives a closed list so that a later one can go on counting.
    struct Count {
        std::array<std::optional<int>, kLevels> numbers;
        int structure = -1;
    };
    QHash<const QTextList*, Count> chains; // by the list of the outermost level
    std::array<std::optional<ListLabel>, kLevels> looks;
    std::vector<std::pair<std::size_t, int>> members; // blocks of the open list, and levels
    const QTextList* outermost = nullptr;
    int open = -1;
    // Points into chains, where an insertion can move the entries. It is therefore set again right
    // after each lookup that may insert, and cleared when a list closes.
    Count* count = nullptr;
    // The style is chosen only here, because later items may still add levels to looks.
    const auto close = [&] {
        if (open >= 0)
            plan.structures[std::size_t(open)].style = styleFor(plan, looks);
        open = -1;
        count = nullptr;
    };
    QTextBlock textBlock = document.begin();
    for (std::size_t i = 0; i < blocks.size(); ++i, textBlock = textBlock.next()) {
        const Block& block = blocks[i];
        // A plain paragraph ends the open list, and so does a move to another cell or frame. In
        // the second case the item itself goes on below and starts a new list.
        if (!block.list || (i > 0 && !sameContainer(blocks[i - 1], block))) {
            if (!block.list || open >= 0)
                close();
            if (!block.list)
                continue;
        }
        // Takes the label's room out of the first-line indent: an indent of 24 pixels with a hang
        // of 24 leaves 0. The key is the format's index, which rewritten finds again in the style
        // names, as in "p7".
        plan.firstIndents.insert(textBlock.blockFormatIndex(),
                                 textBlock.blockFormat().textIndent() -
                                     block.list->format().doubleProperty(ListLabels::HangProperty));
        const auto& look = looks[std::size_t(block.level)];
        // A new list starts when none is open, when an outermost item belongs to another
        // QTextList, or when its level already has a different look. A deeper item from another
        // QTextList stays in the open list if its look fits.
        const bool startsAnew = open < 0 || (block.level == 0 && block.list != outermost) ||
                                (look && !sameLook(*look, block.label));
        if (startsAnew) {
            close();
            looks = {};
            // A list that starts below the outermost level has no QTextList to be known by. It
            // uses the null key, whose count is cleared each time, so such lists never continue
            // one another.
            outermost = block.level == 0 ? block.list : nullptr;
            Structure structure;
            Count& chain = chains[outermost];
            // Returning to a QTextList seen before keeps its numbers. With items 1 and 2, a plain
            // paragraph and then item 3, the second list continues the first and item 3 needs no
            // start value.
            if (outermost && chain.structure >= 0)
                structure.continues = chain.structure;
            else
                chain = Count{};
            open = int(plan.structures.size());
            plan.structures.push_back(structure);
            chain.structure = open;
            count = &chain;
            plan.steps[i].opens = true;
        }
        looks[std::size_t(block.level)] = block.label;
        Step& step = plan.steps[i];
        step.structure = open;
        step.level = block.level;
        if (block.label.kind != ListLabel::Bullet) {
            std::optional<int>& number = count->numbers[std::size_t(block.level)];
            // The first item of a level counts as 1. If the last number was 2 and this item is 5,
            // a start value of 5 is stored, and a following 6 then needs none.
            const int counted = number ? *number + 1 : 1;
            if (counted != block.number)
                step.startValue = block.number;
            number = block.number;
        }
        // A new item makes the levels below it start over, for bullets as well: after an inner 1
        // and 2, the next outer item sends the inner count back to 1.
        for (int below = block.level + 1; below < kLevels; ++below)
            count->numbers[std::size_t(below)].reset();
    }
    // A list that runs to the end of the document has not been given its style yet.
    close();
    return plan;
}

// Converts at 96 pixels to the inch: 24 pixels give "18pt".
QString points(double pixels) {
    return QString::number(pixels * 72.0 / 96.0) + u"pt"_s;
}

// The OpenDocument number format of a kind of label.
QString numberFormat(int kind) {
    switch (kind) {
    case ListLabel::LowerLatin:
        return u"a"_s;
    case ListLabel::UpperLatin:
        return u"A"_s;
    case ListLabel::LowerRoman:
        return u"i"_s;
    case ListLabel::UpperRoman:
        return u"I"_s;
    case ListLabel::LowerCyrillic:
        // This letter and the capital below are Cyrillic, although they look like the Latin ones
        // above; swapping them would change the numbering's alphabet.
        return u"а"_s;
    case ListLabel::UpperCyrillic:
        return u"А"_s;
    case ListLabel::DecimalZero:
        return u"01, 02, 03, ..."_s;
    default:
        return u"1"_s;
    }
}

void writeStyle(QXmlStreamWriter& out, const std::array<std::optional<ListLabel>, kLevels>& levels,
                int index) {
    const QString text(kText);
    const QString style(kStyle);
    out.writeStartElement(text, u"list-style"_s);
    out.writeAttribute(style, u"name"_s, styleName(index));
    for (int level = 0; level < kLevels; ++level) {
        const std::optional<ListLabel>& label = levels[std::size_t(level)];
        if (!label)
            continue;
        if (label->kind == ListLabel::Bullet) {
            out.writeStartElement(text, u"list-level-style-bullet"_s);
            out.writeAttribute(text, u"level"_s, QString::number(level + 1));
            // An empty bullet is written as a space, and a longer one is cut to its first
            // character.
            out.writeAttribute(text, u"bullet-char"_s,
                               label->bullet.isEmpty() ? u" "_s : label->bullet.left(1));
        } else {
            out.writeStartElement(text, u"list-level-style-number"_s);
            out.writeAttribute(text, u"level"_s, QString::number(level + 1));
            out.writeAttribute(style, u"num-prefix"_s, label->prefix);
            out.writeAttribute(style, u"num-suffix"_s, label->suffix);
            out.writeAttribute(style, u"num-format"_s, numberFormat(label->kind));
            // With this set, letters after z repeat as aa, bb, cc instead of running aa, ab, ac.
            if (label->repeatLetters)
                out.writeAttribute(style, u"num-letter-sync"_s, u"true"_s);
        }
        // Equal and opposite indents put the label at the margin and the text one hang further in:
        // 24 pixels give a left margin of 18pt and a text indent of -18pt.
        const double hang = DocumentTerms::twipsToPixels(label->hang);
        out.writeStartElement(style, u"list-level-properties"_s);
        out.writeAttribute(text, u"list-level-position-and-space-mode"_s, u"label-alignment"_s);
        out.writeEmptyElement(style, u"list-level-label-alignment"_s);
        out.writeAttribute(text, u"label-followed-by"_s, u"listtab"_s);
        out.writeAttribute(QString(kFo), u"text-indent"_s, points(-hang));
        out.writeAttribute(QString(kFo), u"margin-left"_s, points(hang));
        out.writeEndElement(); // list-level-properties
        out.writeEndElement(); // list-level-style
    }
    out.writeEndElement();
}

// content.xml written again with the plan's lists; nothing when its paragraphs are not the
// document's blocks.
std::optional<QByteArray> rewritten(const QByteArray& content, const Plan& plan) {
    const QString text(kText);
    QXmlStreamReader in(content);
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    std::vector<bool> skipped;  // each element open: whether it is one of Qt's list elements
    // Leaving Qt's list elements out gives an item and a plain paragraph of the same container the
    // same depth, so comparing depths is enough to tell siblings.
    int depth = 0;              // of the input, Qt's list elements not counted
    int listDepth = -1;         // where the open list's paragraphs stand; -1: none open
    std::vector<bool> itemOpen; // of each list open, whether an item of it is
    std::size_t paragraph = 0;
    bool inBody = false;
    bool inStyles = false;
    QString paragraphStyle; // the style:style being copied, if a paragraph style
    // Works from the innermost list outwards, since each inner list stands inside an open item of
    // the one around it.
    const auto closeLists = [&] {
        while (!itemOpen.empty()) {
            if (itemOpen.back())
                out.writeEndElement(); // list-item
            out.writeEndElement();     // list
            itemOpen.pop_back();
        }
        listDepth = -1;
    };
    // Needs a list on the stack whose previous item has already been ended.
    const auto openItem = [&](const std::optional<int>& startValue) {
        out.writeStartElement(text, u"list-item"_s);
        if (startValue)
            out.writeAttribute(text, u"start-value"_s, QString::number(*startValue));
        itemOpen.back() = true;
    };
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const Element e = elementOf(in);
            // The plan's own styles take the place of these. The skip consumes the end tag too, so
            // neither depth nor skipped may be touched before it.
            if (inStyles && e.is(Space::Text, u"list-style")) {
                in.skipCurrentElement();
                continue;
            }
            const bool qtList =
                inBody && e.space == Space::Text &&
                (e.name == u"list" || e.name == u"list-item" || e.name == u"list-header");
            // Pushed for every element that gets this far, dropped or copied, so that each end tag
            // can pop its own entry.
            skipped.push_back(qtList);
            if (qtList)
                continue;
            ++depth;
            const bool isParagraph = inBody && (e.is(Space::Text, u"p") || e.is(Space::Text, u"h"));
            // Something other than a paragraph at the items' depth, such as a table after the
            // list, must not land inside the last item. Spans within a paragraph lie deeper and
            // leave the list open.
            if (listDepth >= 0 && depth <= listDepth && !(isParagraph && depth == listDepth))
                closeLists();
            if (isParagraph) {
                // More paragraphs than blocks means the steps no longer line up, so the whole
                // rewrite is given up.
                if (paragraph >= plan.steps.size())
                    return std::nullopt;
                const Step& step = plan.steps[paragraph++];
                // The open list is kept only for an item of the same list at the same depth.
                if (step.structure < 0 || step.opens || depth != listDepth)
                    closeLists();
                if (step.structure >= 0) {
                    if (itemOpen.empty()) {
                        const Structure& s = plan.structures[std::size_t(step.structure)];
                        out.writeStartElement(text, u"list"_s);
                        out.writeAttribute(text, u"style-name"_s, styleName(s.style));
                        out.writeAttribute(u"xml:id"_s, structureId(step.structure));
                        if (s.continues >= 0)
                            out.writeAttribute(text, u"continue-list"_s, structureId(s.continues));
                        itemOpen.push_back(false);
                        listDepth = depth;
                    }
                    // The innermost open list has level size - 1. Going from level 2 back to 0
                    // ends two lists, each with its open item.
                    while (int(itemOpen.size()) - 1 > step.level) {
                        if (itemOpen.back())
                            out.writeEndElement();
                        out.writeEndElement();
                        itemOpen.pop_back();
                    }
                    // A nested list has to stand inside an item, so one without a start value is
                    // opened where there is none. A list that begins at level 2 opens two such
                    // items on the way down.
                    while (int(itemOpen.size()) - 1 < step.level) {
                        if (!itemOpen.back())
                            openItem(std::nullopt);
                        out.writeStartElement(text, u"list"_s);
                        itemOpen.push_back(false);
                    }
                    // An item is left open after its paragraph so that a deeper list can nest in
                    // it; it ends only when the next item of its level arrives.
                    if (itemOpen.back())
                        out.writeEndElement();
                    openItem(step.startValue);
                }
            }
            if (e.is(Space::Office, u"text"))
                inBody = true;
            if (e.is(Space::Office, u"automatic-styles"))
                inStyles = true;
            // Styles of other families clear the name, so their properties are copied as they are.
            if (inStyles && e.is(Space::Style, u"style"))
                paragraphStyle = in.attributes().value(kStyle, "family"_L1) == u"paragraph"
                                     ? in.attributes().value(kStyle, "name"_L1).toString()
                                     : QString();
            // Only names made of "p" and a number can match; "p7" looks up block format 7.
            if (inStyles && e.is(Space::Style, u"paragraph-properties") &&
                paragraphStyle.startsWith(u'p')) {
                bool ok = false;
                const auto indent = plan.firstIndents.constFind(paragraphStyle.mid(1).toInt(&ok));
                if (ok && indent != plan.firstIndents.cend()) {
                    out.writeStartElement(QString(kStyle), u"paragraph-properties"_s);
                    for (const QXmlStreamAttribute& a : in.attributes()) {
                        // The old indent is left out so that the attribute is not written twice.
                        // The end tag still comes through the general path, as depth and skipped
                        // already count this element.
                        if (a.namespaceUri() != kFo || a.name() != u"text-indent")
                            out.writeAttribute(a);
                    }
                    out.writeAttribute(QString(kFo), u"text-indent"_s, points(*indent));
                    continue;
                }
            }
            // The namespaces first, so that the element keeps its prefix.
            for (const QXmlStreamNamespaceDeclaration& space : in.namespaceDeclarations())
                out.writeNamespace(space.namespaceUri().toString(), space.prefix().toString());
            out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
            out.writeAttributes(in.attributes());
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            const bool qtList = !skipped.empty() && skipped.back();
            if (!skipped.empty())
                skipped.pop_back();
            if (qtList)
                continue;
            const Element e = elementOf(in);
            // A paragraph's own end has a depth equal to listDepth and leaves the list open. A
            // smaller depth is its container's end, and the lists must close before that tag is
            // written.
            if (listDepth >= 0 && depth < listDepth)
                closeLists(); // the paragraphs' parent ends

            // The last chance to add the styles while the section is still open. Their index gives
            // the name that the lists in the body refer to.
            if (e.is(Space::Office, u"automatic-styles")) {
                for (std::size_t i = 0; i < plan.styles.size(); ++i)
                    writeStyle(out, plan.styles[i], int(i));
                inStyles = false;
            }
            if (e.is(Space::Office, u"text")) {
                closeLists();
                inBody = false;
            }
            --depth;
            out.writeCurrentToken(in);
            continue;
        }
        // Drops the indentation between Qt's removed list tags. Whitespace inside a paragraph
        // stays, because the innermost open element is then not a list element.
        if (token == QXmlStreamReader::Characters && !skipped.empty() && skipped.back() &&
            in.isWhitespace())
            continue;
        out.writeCurrentToken(in);
    }
    // Malformed XML or fewer paragraphs than blocks also discards the output, so a partly matched
    // copy is never returned.
    if (in.hasError() || paragraph != plan.steps.size())
        return std::nullopt;
    return bytes;
}

} // namespace

void addLists(std::vector<PackagePart>& parts, const QTextDocument& document) {
    const std::vector<Block> blocks = blocksOf(document);
    // Without a single list item the package is left as it is, and its XML is not parsed.
    if (std::none_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.list; }))
        return;
    PackagePart* content = PackageParts::find(parts, u"content.xml");
    if (!content)
        return;
    const Plan plan = planOf(blocks, document);
    // The bytes are replaced only after a complete rewrite; otherwise the lists stay as they were
    // written.
    if (const std::optional<QByteArray> lists = rewritten(content->bytes, plan))
        content->bytes = *lists;
}

} // namespace OpenDocumentListWriter

} // namespace Quorvandel
