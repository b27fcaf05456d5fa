/*
 * Turns text:list-style elements into list level definitions and then numbers the items of the
 * body's lists with them. The styles have to be read first, since a list looks up its style when
 * it starts and copies it into an instance, which also holds the counters. The open lists form a
 * stack whose depth is the level, and each entry names its instance by index, so nested and
 * continued lists count on in the same counters. The body calls start and end in pairs, and
 * startParagraph in between gives an item its number and indents.
 */
#include "text/office/OpenDocumentLists.h"

#include "text/office/OfficeParts.h"
#include "text/office/OpenDocumentNames.h"
#include "text/office/XmlReader.h"

#include <algorithm>

namespace Quorvandel {

using namespace OpenDocumentNames;
using namespace Qt::Literals::StringLiterals;

namespace {

// style:num-format: "1", "a", "A", "i", "I", the Russian "а" and "А", "" for none.
int kindOf(QStringView format, bool given) {
    // A missing format counts as decimal, while one given but empty means the level shows no
    // number.
    if (!given)
        return ListLabel::Decimal;
    if (format.isEmpty())
        return ListLevelDefinition::kNoNumber;
    if (format == u"a")
        return ListLabel::LowerLatin;
    if (format == u"A")
        return ListLabel::UpperLatin;
    if (format == u"i")
        return ListLabel::LowerRoman;
    if (format == u"I")
        return ListLabel::UpperRoman;
    // The first letter decides, so a format that lists several Cyrillic letters is recognised as
    // well.
    if (format.startsWith(u'а'))
        return ListLabel::LowerCyrillic;
    if (format.startsWith(u'А'))
        return ListLabel::UpperCyrillic;
    if (format == u"01, 02, 03, ...")
        return ListLabel::DecimalZero;
    return ListLabel::Decimal;
}

// A length that is missing or can't be read counts as 0, so a sum of two such lengths needs no
// check.
int twipsOf(const XmlAttributes& a, QLatin1StringView space, QLatin1StringView name) {
    return DocumentTerms::paragraphTwips(
        OfficeParts::lengthToTwips(a.value(space, name)).value_or(0));
}

// The indents of a level: where its label starts (the text's margin and hanging indent) in the
// way LibreOffice writes them now (label alignment) or did before (space before the label and
// its least width).
void readIndents(XmlReader& xml, ListLevelDefinition& level) {
    const XmlAttributes properties = xml.attributes();
    const bool aligned =
        properties.value(kText, "list-level-position-and-space-mode"_L1) == u"label-alignment";
    // In the older mode the text starts after the space and the label, and the label hangs back by
    // its width: a space of 360 and a width of 360 give a left indent of 720 and a first indent of
    // -360. The sum is made in 64 bits so that two large lengths can't overflow.
    if (!aligned) {
        const int before = twipsOf(properties, kText, "space-before"_L1);
        const int width = twipsOf(properties, kText, "min-label-width"_L1);
        level.leftIndent = DocumentTerms::paragraphTwips(qint64(before) + width);
        level.firstIndent = -width;
    }
    while (xml.readNextStartElement()) {
        if (aligned && elementOf(xml).is(Space::Style, u"list-level-label-alignment")) {
            const XmlAttributes a = xml.attributes();
            level.leftIndent = twipsOf(a, kFo, "margin-left"_L1);
            level.firstIndent = twipsOf(a, kFo, "text-indent"_L1);
        }
        xml.skipCurrentElement();
    }
    // Only a negative first indent leaves room for a hanging label: -360 gives 360, while a
    // positive or missing one gives 0.
    level.hang = std::max(0, -level.firstIndent.value_or(0));
}

} // namespace

// Leaves the reader at the end of the list style. A style read later under the same name into the
// same table replaces the earlier one.
void OpenDocumentListStyles::read(XmlReader& xml, bool fromContent) {
    const QString name = xml.attributes().value(kStyle, "name"_L1).toString();
    Style style;
    while (xml.readNextStartElement()) {
        const Element e = elementOf(xml);
        const bool number = e.is(Space::Text, u"list-level-style-number");
        const bool bullet = e.is(Space::Text, u"list-level-style-bullet");
        if (!number && !bullet && !e.is(Space::Text, u"list-level-style-image")) {
            xml.skipCurrentElement();
            continue;
        }
        const XmlAttributes a = xml.attributes();
        // The file counts levels from 1 and the arrays from 0, so "3" becomes 2. A missing or
        // unreadable level gives 0, which the clamp turns into the first level.
        const int level = std::clamp(a.value(kText, "level"_L1).toInt(), 1, kListLevels) - 1;
        ListLevelDefinition d;
        d.repeatLetters = false;
        if (number) {
            d.kind =
                kindOf(a.value(kStyle, "num-format"_L1), a.hasAttribute(kStyle, "num-format"_L1));
            d.repeatLetters = a.value(kStyle, "num-letter-sync"_L1) == u"true";
            if (a.hasAttribute(kText, "start-value"_L1))
                d.start = std::clamp(a.value(kText, "start-value"_L1).toInt(), 0, 1 << 30);
            // The numbers of the levels it displays, the outer ones first, joined by full stops.
            const int shown = std::clamp(a.value(kText, "display-levels"_L1).toInt(), 1, level + 1);
            d.text = a.value(kStyle, "num-prefix"_L1).toString();
            // A level's number stands in the text as the character whose code is the level counted
            // from 1. With level 2 (the third) and two levels shown, the loop runs over 1 and 2
            // and gives U+0002, a full stop and U+0003, between prefix and suffix.
            for (int at = level - shown + 1; at <= level; ++at) {
                if (at > level - shown + 1)
                    d.text += u'.';
                d.text += QChar(char16_t(1 + at));
            }
            d.text += a.value(kStyle, "num-suffix"_L1);
        } else {
            d.kind = ListLabel::Bullet;
            d.text = bullet ? bulletText(a.value(kText, "bullet-char"_L1), QString())
                            : QStringLiteral("•");
        }
        // Reads on to the end of this level, so that the outer loop finds the next level and not a
        // child of this one.
        while (xml.readNextStartElement()) {
            if (elementOf(xml).is(Space::Style, u"list-level-properties"))
                readIndents(xml, d);
            else
                xml.skipCurrentElement();
        }
        style.definition.levels[std::size_t(level)] = std::move(d);
        style.defined[std::size_t(level)] = true;
    }
    (fromContent ? m_contentStyles : m_styles).insert(name, std::move(style));
}

// Gives null for an unknown name. The pointer leads into the hash, so it must not be kept while
// more styles are read.
const OpenDocumentListStyles::Style* OpenDocumentListStyles::find(QStringView name) const {
    const QString key = name.toString();
    if (const auto it = m_contentStyles.constFind(key); it != m_contentStyles.cend())
        return &*it;
    if (const auto it = m_styles.constFind(key); it != m_styles.cend())
        return &*it;
    return nullptr;
}

// Keeps a reference to the styles, which must therefore outlive this object.
OpenDocumentLists::OpenDocumentLists(const OpenDocumentListStyles& styles)
    : m_styles(styles) {}

void OpenDocumentLists::startList(const XmlAttributes& a) {
    // Lists deeper than the last level are merely counted, so that their ends can be matched
    // without closing a list that is on the stack.
    if (int(m_open.size()) >= kListLevels) {
        ++m_overflow;
        return;
    }
    const QStringView styleName = a.value(kText, "style-name"_L1);
    const OpenDocumentListStyles::Style* style = m_styles.find(styleName);
    Open open;
    if (!m_open.empty()) {
        // A list inside an item is the next level of that item's list; a style of its own gives
        // the levels the list's style lacks.
        open.instance = m_open.back().instance;
        Instance& instance = m_instances[std::size_t(open.instance)];
        // The size before the push is the index of the new level: 1 for the first nested list. The
        // check above keeps it inside the arrays.
        const auto level = m_open.size();
        if (style && style->defined[level] && !instance.style.defined[level]) {
            instance.style.definition.levels[level] = style->definition.levels[level];
            instance.style.defined[level] = true;
        }
        m_open.push_back(open);
        return;
    }
    // Just the outermost lists come this far. An id that no earlier list carries leaves -1, and
    // the list starts afresh; continue-numbering is then not consulted.
    int continued = -1;
    const QStringView continues = a.value(kText, "continue-list"_L1);
    if (!continues.isEmpty()) {
        continued = m_ids.value(continues.toString(), -1);
    } else if (a.value(kText, "continue-numbering"_L1) == u"true") {
        // Searched from the newest back, so the count goes on from the last list of that style and
        // not from the first.
        for (int i = int(m_instances.size()) - 1; i >= 0 && continued < 0; --i) {
            if (m_instances[std::size_t(i)].styleName == styleName)
                continued = i;
        }
    }
    if (continued >= 0) {
        open.instance = continued;
    } else {
        Instance instance;
        instance.styleName = styleName.toString();
        if (style) {
            instance.style = *style;
        } else {
            // A list without a style shows bullets, as LibreOffice's default list does.
            for (ListLevelDefinition& level : instance.style.definition.levels) {
                level.kind = ListLabel::Bullet;
                level.text = QStringLiteral("•");
            }
        }
        // The index is taken before the push and so names the new slot. Indexes stay right when
        // the vector grows, where pointers would not.
        open.instance = int(m_instances.size());
        m_instances.push_back(std::move(instance));
    }
    // A continued list registers its id for the shared instance too, so a third list may continue
    // the second and still reach the first one's counters.
    const QStringView id = a.value("http://www.w3.org/XML/1998/namespace"_L1, "id"_L1);
    if (!id.isEmpty())
        m_ids.insert(id.toString(), open.instance);
    m_open.push_back(open);
}

// The lists counted as overflow are the innermost ones, so they have to end first. An end without
// an open list does nothing.
void OpenDocumentLists::endList() {
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (!m_open.empty())
        m_open.pop_back();
}

// Clearing itemNumbered lets the next paragraph take a number. A start value on a header is
// ignored, as headers aren't counted.
void OpenDocumentLists::startItem(const XmlAttributes& a, bool header) {
    if (m_open.empty() || m_overflow > 0)
        return;
    Open& open = m_open.back();
    open.inItem = true;
    open.header = header;
    open.itemNumbered = false;
    if (!header && a.hasAttribute(kText, "start-value"_L1)) {
        m_instances[std::size_t(open.instance)].counters.restartAt(
            int(m_open.size()) - 1,
            std::clamp(a.value(kText, "start-value"_L1).toInt(), 0, 1 << 30));
    }
}

void OpenDocumentLists::endItem() {
    if (!m_open.empty() && m_overflow == 0)
        m_open.back().inItem = false;
}

// Each open list keeps its own flags, so a paragraph that follows a nested list within an item
// already numbered isn't counted again.
void OpenDocumentLists::startParagraph(ParagraphFormat& paragraph) {
    if (m_open.empty() || m_overflow > 0)
        return;
    Open& open = m_open.back();
    if (!open.inItem || open.header || open.itemNumbered)
        return;
    open.itemNumbered = true;
    Instance& instance = m_instances[std::size_t(open.instance)];
    const int level = int(m_open.size()) - 1;
    // The counters move on here and not in startItem, so an item without a paragraph uses up no
    // number.
    paragraph.list = instance.counters.count(instance.style.definition, level, open.instance + 1);
    const ListLevelDefinition& defined = instance.style.definition.levels[std::size_t(level)];
    // The level's indents come in as a pair, and only when both are 0; a paragraph with either one
    // set keeps both of its own.
    if (paragraph.leftIndent == 0 && paragraph.firstIndent == 0) {
        paragraph.leftIndent = defined.leftIndent.value_or(0);
        paragraph.firstIndent = defined.firstIndent.value_or(0);
    }
}

} // namespace Quorvandel
