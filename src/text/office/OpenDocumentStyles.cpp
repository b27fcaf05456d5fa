/*
 * Collects the styles of both parts as they are written and works out their effective formatting
 * when the body asks for it. readSection files each style under its family and name, with its
 * parent kept as a name, so a parent may come later in the file than its children. A lookup
 * follows the parents up and merges from the farthest ancestor down, so the nearest setting wins.
 * Results for paragraphs and texts are cached, unknown names included, so the sections have to be
 * read before the first lookup.
 */
#include "text/office/OpenDocumentStyles.h"

#include "text/DocumentTerms.h"
#include "text/office/OfficeParts.h"
#include "text/office/OpenDocumentNames.h"
#include "text/office/XmlReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quorvandel {

using namespace OpenDocumentNames;
using namespace Qt::Literals::StringLiterals;

namespace {

// A longer chain of parents is damage, and a chain that returns to a style it passed is a cycle:
// both stop here.
constexpr int kMaxParents = 32;
// The point sizes a run may end up with; applyTo clamps to them after percentages are worked out.
constexpr double kMinPoints = 1;
constexpr double kMaxPoints = 1638;
// These are factors, as percentOf gives them: 0.01 is 1% and 100 is 10000%.
constexpr double kMinPercent = 0.01;
constexpr double kMaxPercent = 100;

// An empty field means the style doesn't mention the property, which differs from a 0 it sets: the
// first lets the parent's value through, the second replaces it.
struct ParagraphProperties {
    std::optional<int> align, left, right, first, before, after;
    std::optional<std::pair<int, bool>> lineSpacing; // twips or 240ths, multiple

    void overWrite(const ParagraphProperties& child) {
        for (auto [mine, theirs] : {std::pair{&align, &child.align},
                                    {&left, &child.left},
                                    {&right, &child.right},
                                    {&first, &child.first},
                                    {&before, &child.before},
                                    {&after, &child.after}}) {
            if (theirs->has_value())
                *mine = *theirs;
        }
        if (child.lineSpacing)
            lineSpacing = child.lineSpacing;
    }

    // Fields no style sets keep the format's value, though the indents and spacings pass through
    // paragraphTwips either way.
    void applyTo(ParagraphFormat& format) const {
        format.align = align.value_or(format.align);
        format.leftIndent = DocumentTerms::paragraphTwips(left.value_or(format.leftIndent));
        format.rightIndent = DocumentTerms::paragraphTwips(right.value_or(format.rightIndent));
        format.firstIndent = DocumentTerms::paragraphTwips(first.value_or(format.firstIndent));
        format.spaceBefore = DocumentTerms::paragraphTwips(before.value_or(format.spaceBefore));
        format.spaceAfter = DocumentTerms::paragraphTwips(after.value_or(format.spaceAfter));
        // The number means twips or 240ths depending on the flag, so the two change together.
        if (lineSpacing) {
            format.lineSpacing = DocumentTerms::paragraphTwips(lineSpacing->first);
            format.lineMultiple = lineSpacing->second;
        }
    }
};

// "50%" as 0.5
std::optional<double> percentOf(QStringView value) {
    value = value.trimmed();
    if (!value.endsWith(u'%'))
        return std::nullopt;
    bool ok = false;
    const double percent = value.chopped(1).toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return std::nullopt;
    return percent / 100.0;
}

// Has three outcomes: a colour, an invalid QColor for "transparent", which still overrides the
// parent's colour, and nothing for an unreadable value, which leaves the parent's in force.
std::optional<QColor> colorOf(QStringView value) {
    if (value == u"transparent")
        return QColor();
    const QColor color = QColor::fromString(value);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// A family list ("'Times New Roman', serif") as its first family, without quotes.
QString firstFamily(QStringView value) {
    const qsizetype comma = value.indexOf(u',');
    QStringView first = (comma < 0 ? value : value.left(comma)).trimmed();
    // The length check matters for a lone quote, which is its own first and last character and
    // would give a negative length.
    if (first.size() >= 2 && (first.front() == u'\'' || first.front() == u'"') &&
        first.back() == first.front())
        first = first.sliced(1, first.size() - 2);
    return first.trimmed().toString();
}

// Sets just the properties whose attributes are present and readable, so that over() can tell a
// setting from silence.
OpenDocumentStyles::TextProperties textPropertiesOf(const XmlAttributes& a) {
    OpenDocumentStyles::TextProperties t;
    // "700" is bold. "normal" gives 0 as a number and so sets false, which lets a child style
    // switch off its parent's bold.
    if (const QStringView v = a.value(kFo, "font-weight"_L1); !v.isEmpty())
        t.bold = v == u"bold" || v.toInt() >= 600;
    if (const QStringView v = a.value(kFo, "font-style"_L1); !v.isEmpty())
        t.italic = v == u"italic" || v == u"oblique";
    if (const QStringView v = a.value(kStyle, "text-underline-style"_L1); !v.isEmpty())
        t.underline = v != u"none";
    // Read after the line style, so a type of "none" removes the underline even where the style
    // names a line. The strike-through below works the same way.
    if (a.value(kStyle, "text-underline-type"_L1) == u"none")
        t.underline = false;
    if (const QStringView v = a.value(kStyle, "text-line-through-style"_L1); !v.isEmpty())
        t.strike = v != u"none";
    if (a.value(kStyle, "text-line-through-type"_L1) == u"none")
        t.strike = false;
    if (const QStringView v = a.value(kStyle, "text-position"_L1); !v.isEmpty()) {
        // "super 58%", "sub", "-33% 58%": the first word places the text
        const QStringView place = v.trimmed().split(u' ').front();
        // "-33% 58%" gives -0.33 and so 2, "super 58%" gives 1, and "0% 100%" gives 0, which
        // cancels a parent's raised text.
        const std::optional<double> raise = percentOf(place);
        if (place == u"super" || (raise && *raise > 0))
            t.vertical = 1;
        else if (place == u"sub" || (raise && *raise < 0))
            t.vertical = 2;
        else
            t.vertical = 0;
    }
    // A percentage is relative to the parent's size, which isn't known yet, so it is kept as a
    // factor. A length becomes points at 20 twips each: 240 twips are 12.
    if (const QStringView v = a.value(kFo, "font-size"_L1); !v.isEmpty()) {
        if (const std::optional<double> percent = percentOf(v))
            t.percent = std::clamp(*percent, kMinPercent, kMaxPercent);
        else if (const std::optional<int> twips = OfficeParts::lengthToTwips(v))
            t.points = *twips / 20.0;
    }
    if (const QStringView v = a.value(kFo, "font-family"_L1); !v.isEmpty())
        t.family = firstFamily(v);
    // Comes after font-family and so wins over it. The flag says that the name is that of a
    // font-face declaration and still has to be looked up in m_faces.
    if (const QStringView v = a.value(kStyle, "font-name"_L1); !v.isEmpty()) {
        t.family = v.toString();
        t.faceName = true;
    }
    if (const QStringView v = a.value(kFo, "color"_L1); !v.isEmpty())
        t.foreground = colorOf(v);
    // Overrides fo:color with an invalid colour, which counts as set and so also displaces the
    // parent's.
    if (a.value(kStyle, "use-window-font-color"_L1) == u"true")
        t.foreground = QColor();
    if (const QStringView v = a.value(kFo, "background-color"_L1); !v.isEmpty())
        t.background = colorOf(v);
    if (const QStringView v = a.value(kText, "display"_L1); !v.isEmpty())
        t.hidden = v == u"none";
    return t;
}

// Unlike a plain 0, an empty result lets the parent's length stand.
std::optional<int> twipsOf(const XmlAttributes& a, QLatin1StringView space,
                           QLatin1StringView name) {
    const QStringView v = a.value(space, name);
    return v.isEmpty() ? std::nullopt : OfficeParts::lengthToTwips(v);
}

ParagraphProperties paragraphPropertiesOf(const XmlAttributes& a) {
    ParagraphProperties p;
    if (const QStringView v = a.value(kFo, "text-align"_L1); !v.isEmpty()) {
        if (v == u"center")
            p.align = ParagraphFormat::Center;
        else if (v == u"end" || v == u"right")
            p.align = ParagraphFormat::Right;
        else if (v == u"justify")
            p.align = ParagraphFormat::Justify;
        else
            p.align = ParagraphFormat::Left;
    }
    // The shorthand goes first so that the single margins below can correct it: a margin of 200
    // with a margin-left of 100 gives 100 on the left and 200 on the other three sides.
    if (const std::optional<int> all = twipsOf(a, kFo, "margin"_L1))
        p.left = p.right = p.before = p.after = all;
    for (auto [field, name] : {std::pair{&p.left, "margin-left"},
                               {&p.right, "margin-right"},
                               {&p.first, "text-indent"},
                               {&p.before, "margin-top"},
                               {&p.after, "margin-bottom"}}) {
        if (const std::optional<int> twips = twipsOf(a, kFo, QLatin1StringView(name)))
            *field = twips;
    }
    // 150% becomes 360 with the multiple flag set, as 240 is one line. A fixed height is stored as
    // a negative number of twips, and "normal" as 0.
    if (const QStringView v = a.value(kFo, "line-height"_L1); !v.isEmpty()) {
        if (v == u"normal")
            p.lineSpacing = std::pair{0, false};
        else if (const std::optional<double> percent = percentOf(v))
            p.lineSpacing = std::pair{DocumentTerms::saturatingRound(*percent * 240), true};
        else if (const std::optional<int> twips = OfficeParts::lengthToTwips(v))
            p.lineSpacing = std::pair{-std::abs(*twips), false};
    }
    // A least height is stored as a positive number, the sign being what sets it apart from a
    // fixed height. It replaces a line-height given beside it.
    if (const std::optional<int> least = twipsOf(a, kStyle, "line-height-at-least"_L1))
        p.lineSpacing = std::pair{std::abs(*least), false};
    return p;
}

} // namespace

// A style as its element gives it, before anything is inherited.
struct OpenDocumentStyles::Raw {
    QString parent;
    TextProperties text;
    ParagraphProperties paragraph;
    std::optional<int> columnWidth;
};

// Gives the parent's properties with this style's settings laid over them; neither of the two is
// changed.
OpenDocumentStyles::TextProperties
OpenDocumentStyles::TextProperties::over(const TextProperties& parent) const {
    TextProperties t = parent;
    for (auto [mine, theirs] : {std::pair{&t.bold, &bold},
                                {&t.italic, &italic},
                                {&t.underline, &underline},
                                {&t.strike, &strike},
                                {&t.hidden, &hidden}}) {
        if (theirs->has_value())
            *mine = *theirs;
    }
    if (vertical)
        t.vertical = vertical;
    // A size in points makes the parent's size irrelevant, so an inherited factor is dropped.
    if (points) {
        t.points = points;
        t.percent.reset();
    } else if (percent) {
        // 150% of a parent's 12 points gives 18 points. Where no ancestor has set points the
        // factors multiply, 0.8 and 0.5 giving 0.4, and wait for the size of the run.
        if (t.points)
            t.points = *t.points * *percent;
        else
            t.percent = t.percent.value_or(1.0) * *percent;
    }
    // The name and its flag go together; a child's plain family with the parent's flag would be
    // looked up as a font face.
    if (family) {
        t.family = family;
        t.faceName = faceName;
    }
    if (foreground)
        t.foreground = foreground;
    if (background)
        t.background = background;
    return t;
}

void OpenDocumentStyles::TextProperties::applyTo(RunFormat& run, bool& isHidden) const {
    run.bold = bold.value_or(run.bold);
    run.italic = italic.value_or(run.italic);
    run.underline = underline.value_or(run.underline);
    run.strike = strike.value_or(run.strike);
    run.vertical = vertical.value_or(run.vertical);
    // Points win, then the factor applied to the size the run already has, so the run must carry
    // its base size before this call.
    const double size = points ? *points : percent ? run.pointSize * *percent : run.pointSize;
    if (std::isfinite(size))
        run.pointSize = std::clamp(size, kMinPoints, kMaxPoints);
    if (family)
        run.family = *family;
    if (foreground)
        run.foreground = *foreground;
    if (background)
        run.background = *background;
    isHidden = hidden.value_or(isHidden);
}

// Both are defined after Raw, because destroying a unique_ptr to it needs the complete type.
OpenDocumentStyles::OpenDocumentStyles() = default;
OpenDocumentStyles::~OpenDocumentStyles() = default;

void OpenDocumentStyles::readSection(XmlReader& xml, bool fromContent) {
    // The section's name is taken before the loop, which moves the reader on to its children.
    const bool automatic = xml.name() == u"automatic-styles";
    const bool faces = xml.name() == u"font-face-decls";
    // Each branch has to consume its element up to the end; otherwise the loop would take that
    // element's children for the section's own.
    while (xml.readNextStartElement()) {
        const Element element = elementOf(xml);
        if (faces && element.is(Space::Style, u"font-face")) {
            const XmlAttributes a = xml.attributes();
            const QStringView family = a.value(kSvg, "font-family"_L1);
            // A face without a family stands for its own name. A later declaration of the same
            // name replaces the earlier one.
            m_faces[a.value(kStyle, "name"_L1).toString()] =
                family.isEmpty() ? a.value(kStyle, "name"_L1).toString() : firstFamily(family);
            xml.skipCurrentElement();
        } else if (element.is(Space::Style, u"style")) {
            readStyle(xml, automatic, fromContent, false);
        } else if (element.is(Space::Style, u"default-style")) {
            readStyle(xml, automatic, fromContent, true);
        } else if (element.is(Space::Text, u"list-style")) {
            // List styles of the automatic section in content.xml are kept apart from all others,
            // so that they are found first.
            m_lists.read(xml, automatic && fromContent);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void OpenDocumentStyles::readStyle(XmlReader& xml, bool automatic, bool fromContent,
                                   bool isDefault) {
    const XmlAttributes a = xml.attributes();
    auto raw = std::make_unique<Raw>();
    raw->parent = a.value(kStyle, "parent-style-name"_L1).toString();
    while (xml.readNextStartElement()) {
        const Element element = elementOf(xml);
        if (element.is(Space::Style, u"text-properties")) {
            raw->text = textPropertiesOf(xml.attributes());
        } else if (element.is(Space::Style, u"paragraph-properties")) {
            raw->paragraph = paragraphPropertiesOf(xml.attributes());
        } else if (element.is(Space::Style, u"table-column-properties")) {
            raw->columnWidth = twipsOf(xml.attributes(), kStyle, "column-width"_L1);
        }
        xml.skipCurrentElement();
    }
    const QString family = a.value(kStyle, "family"_L1).toString();
    // A default style has no name to be found by, so the family alone is its key.
    if (isDefault) {
        m_defaults[family] = std::move(raw);
        return;
    }
    // Styles of different families may share a name, so the family is part of the key. find() has
    // to build the key in the same way.
    const QString key = family + u'\n' + a.value(kStyle, "name"_L1).toString();
    // An automatic style of content.xml replaces one of the same key, while one of styles.xml
    // enters only where the key is free. So the content's style wins in whichever order the parts
    // are read.
    if (!automatic)
        m_named[key] = std::move(raw);
    else if (fromContent || !m_automatic.count(key))
        m_automatic[key] = std::move(raw);
}

const OpenDocumentStyles::Raw* OpenDocumentStyles::find(QStringView family, QStringView name,
                                                        bool fromBody) const {
    QString key;
    key.reserve(family.size() + 1 + name.size());
    key.append(family).append(u'\n').append(name);
    // The body names automatic styles first; a parent is always a named style.
    const ByName<std::unique_ptr<Raw>>* order[] = {&m_automatic, &m_named};
    // For a parent the named styles are searched first, with the automatic ones as a fallback.
    if (!fromBody)
        std::swap(order[0], order[1]);
    for (const auto* styles : order) {
        if (const auto it = styles->find(key); it != styles->end())
            return it->second.get();
    }
    return nullptr;
}

// The chain is gathered from the leaf upwards and merged backwards, so each style is laid over its
// ancestors.
OpenDocumentStyles::TextProperties OpenDocumentStyles::flattenText(const Raw* leaf,
                                                                   QStringView family) const {
    std::vector<const Raw*> chain;
    for (const Raw* style = leaf; style && int(chain.size()) < kMaxParents;
         style = style->parent.isEmpty() ? nullptr : find(family, style->parent, false))
        chain.push_back(style);
    TextProperties text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        text = (*it)->text.over(text);
    // The face name is resolved after the merge, when it is known which style's font has won. The
    // flag is then cleared because the name is now a real family.
    if (text.family && text.faceName) {
        text.family = familyOf(text);
        text.faceName = false;
    }
    return text;
}

// The family must be set. A name without a declared face is taken as the family itself.
QString OpenDocumentStyles::familyOf(const TextProperties& text) const {
    if (const auto it = m_faces.find(*text.family); it != m_faces.end())
        return it->second;
    return *text.family;
}

// An empty or unknown name is no error: its chain stays empty, and the paragraph gets the default
// style's formatting.
const OpenDocumentStyles::ParagraphStyle& OpenDocumentStyles::paragraph(QStringView name) {
    if (const auto it = m_paragraphs.find(name); it != m_paragraphs.end())
        return it->second;
    ParagraphStyle style;
    ParagraphProperties paragraph;
    TextProperties text;
    // The defaults lie beneath the whole chain, so any style in it can override them.
    if (const auto it = m_defaults.find(QStringView(u"paragraph")); it != m_defaults.end()) {
        paragraph = it->second->paragraph;
        text = it->second->text;
    }
    std::vector<const Raw*> chain;
    for (const Raw* s = name.isEmpty() ? nullptr : find(u"paragraph", name, true);
         s && int(chain.size()) < kMaxParents;
         s = s->parent.isEmpty() ? nullptr : find(u"paragraph", s->parent, false))
        chain.push_back(s);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        paragraph.overWrite((*it)->paragraph);
        text = (*it)->text.over(text);
    }
    if (text.family && text.faceName)
        text.family = familyOf(text);
    paragraph.applyTo(style.paragraph);
    // A font size still relative at this point is taken from the size a new ParagraphStyle starts
    // with.
    text.applyTo(style.run, style.hidden);
    return m_paragraphs.emplace(name.toString(), std::move(style)).first->second;
}

// Gives null for an unknown style, and that answer is cached too. Unlike paragraph(), it leaves
// the family's default style out, so the result holds only what the style and its parents set.
const OpenDocumentStyles::TextProperties* OpenDocumentStyles::text(QStringView name) {
    auto it = m_texts.find(name);
    if (it == m_texts.end()) {
        const Raw* leaf = find(u"text", name, true);
        std::optional<TextProperties> flat;
        if (leaf)
            flat = flattenText(leaf, u"text");
        it = m_texts.emplace(name.toString(), std::move(flat)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Reads the width from the style itself: parents and the default style aren't consulted, and an
// unknown name gives no width.
std::optional<int> OpenDocumentStyles::columnWidth(QStringView name) {
    const Raw* style = find(u"table-column", name, true);
    return style ? style->columnWidth : std::nullopt;
}

} // namespace Quorvandel
