/*
 * Turns the children of w:rPr and w:pPr into optional values, lays levels of them over one another
 * and flattens the result into a RunFormat or ParagraphFormat. WordPropertyReader sets only what
 * the XML gives; `inherit` fills the gaps from a base, so levels have to be applied from the
 * nearest to the farthest. `format` comes last, because it replaces whatever is still unset with
 * fixed fallbacks. A value that says "none" (an invalid colour, numbering 0, false) counts as
 * given and stops inheritance. The read methods start on an element's start tag and leave the
 * reader at its end tag.
 */
#include "text/office/WordProperties.h"

#include "text/DocumentTerms.h"
#include "text/office/OfficeParts.h"
#include "text/office/WordXml.h"
#include "text/office/XmlReader.h"

#include <algorithm>

namespace Quorvandel {

namespace {

using WordXml::isOn;
using WordXml::mainAttribute;
using WordXml::Ns;

// Copies only into a gap: a value already set wins even when it means "off", so a run that turns
// bold off over a bold style stays not bold.
template <typename T>
void inheritOne(std::optional<T>& value, const std::optional<T>& base) {
    if (!value && base)
        value = base;
}

// "FF0000" as a colour; "auto" and anything else that does not read as none.
QColor hexColor(QStringView value) {
    // Exactly six characters are wanted, so "auto" ends here. The digits are read as one number:
    // "FF0000" gives 0xFF0000, with red in the highest of the three bytes as QRgb has it.
    if (value.size() != 6)
        return {};
    bool ok = false;
    const uint rgb = value.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(rgb)) : QColor();
}

// The highlighter's colours by name.
QColor highlightColor(QStringView name) {
    struct Named {
        QStringView name;
        QRgb rgb;
    };
    // The entries carry no alpha byte; QColor::fromRgb ignores alpha and makes opaque colours of
    // them.
    static constexpr Named kColors[] = {
        {u"yellow", 0xFFFF00},      {u"green", 0x00FF00},     {u"cyan", 0x00FFFF},
        {u"magenta", 0xFF00FF},     {u"blue", 0x0000FF},      {u"red", 0xFF0000},
        {u"darkBlue", 0x000080},    {u"darkCyan", 0x008080},  {u"darkGreen", 0x008000},
        {u"darkMagenta", 0x800080}, {u"darkRed", 0x800000},   {u"darkYellow", 0x808000},
        {u"darkGray", 0x808080},    {u"lightGray", 0xC0C0C0}, {u"black", 0x000000},
        {u"white", 0xFFFFFF},
    };
    for (const Named& named : kColors) {
        if (name == named.name)
            return QColor::fromRgb(named.rgb);
    }
    return {}; // "none"
}

// For example, "clear" with fill "FFFF00" gives yellow, while "solid" with color "FF0000" gives
// red whatever its fill. The invalid colour returned for no shading is still stored as a given
// value, so it hides the shading of a level below.
QColor shadingColor(const XmlAttributes& attributes) {
    const QStringView pattern = mainAttribute(attributes, u"val");
    if (pattern == u"nil")
        return {};
    // A solid pattern shows its pattern colour; the others (mostly "clear") the fill.
    return hexColor(mainAttribute(attributes, pattern == u"solid" ? u"color" : u"fill"));
}

// A value that does not read as a length gives nothing rather than 0, so the level below can still
// supply it.
std::optional<int> twips(const XmlAttributes& attributes, QStringView name) {
    const std::optional<qint64> value = WordXml::twips(mainAttribute(attributes, name));
    if (!value)
        return std::nullopt;
    return DocumentTerms::paragraphTwips(*value);
}

// w:ind names its sides left/right in older files and start/end in newer ones.
std::optional<int> side(const XmlAttributes& attributes, QStringView older, QStringView newer) {
    // The newer name wins where both are present; the older one is tried only when the newer gives
    // no length.
    if (std::optional<int> value = twips(attributes, newer))
        return value;
    return twips(attributes, older);
}

bool isMain(const XmlReader& xml) {
    return WordXml::namespaceOf(xml.namespaceUri()) == Ns::Main;
}

} // namespace

void WordRunProperties::inherit(const WordRunProperties& base) {
    inheritOne(family, base.family);
    inheritOne(halfPoints, base.halfPoints);
    inheritOne(bold, base.bold);
    inheritOne(italic, base.italic);
    inheritOne(underline, base.underline);
    inheritOne(strike, base.strike);
    inheritOne(doubleStrike, base.doubleStrike);
    inheritOne(hidden, base.hidden);
    inheritOne(vertical, base.vertical);
    inheritOne(foreground, base.foreground);
    inheritOne(highlight, base.highlight);
    inheritOne(shading, base.shading);
}

// Half-points become points: 23 gives 11.5, and an unset size gives 10. `hidden` is not carried
// into the result; isHidden() answers for it.
RunFormat WordRunProperties::format() const {
    RunFormat f;
    if (family)
        f.family = *family;
    // Word's own size where nothing gives one.
    f.pointSize = halfPoints.value_or(20) / 2.0;
    f.bold = bold.value_or(false);
    f.italic = italic.value_or(false);
    f.underline = underline.value_or(false);
    f.strike = strike.value_or(false) || doubleStrike.value_or(false);
    f.vertical = vertical.value_or(0);
    f.foreground = foreground.value_or(QColor());
    // A highlight of "none" is set but invalid, so it does not count here and the shading shows; a
    // valid highlight covers the shading.
    f.background = highlight && highlight->isValid() ? *highlight : shading.value_or(QColor());
    return f;
}

void WordParagraphProperties::inherit(const WordParagraphProperties& base) {
    inheritOne(align, base.align);
    inheritOne(leftIndent, base.leftIndent);
    inheritOne(rightIndent, base.rightIndent);
    inheritOne(firstIndent, base.firstIndent);
    inheritOne(spaceBefore, base.spaceBefore);
    inheritOne(spaceAfter, base.spaceAfter);
    inheritOne(line, base.line);
    inheritOne(lineRule, base.lineRule);
    inheritOne(numberingId, base.numberingId);
    inheritOne(numberingLevel, base.numberingLevel);
}

ParagraphFormat WordParagraphProperties::format() const {
    ParagraphFormat f;
    f.align = align.value_or(ParagraphFormat::Left);
    f.listItem = numberingId.value_or(0) != 0; // w:numId 0 takes away the numbering of its style
    f.leftIndent = leftIndent.value_or(0);
    f.rightIndent = rightIndent.value_or(0);
    f.firstIndent = firstIndent.value_or(0);
    f.spaceBefore = spaceBefore.value_or(0);
    f.spaceAfter = spaceAfter.value_or(0);
    const int lineValue = line.value_or(0);
    // The sign and lineMultiple keep the three rules apart: exactly 240 gives -240, at least 240
    // gives 240, and auto 360 gives 360 with lineMultiple set, which is 360 / 240 = 1.5 lines.
    // Taking the absolute value keeps a negative w:line from turning one rule into the other.
    switch (lineRule.value_or(Auto)) {
    case Exact:
        f.lineSpacing = -std::abs(lineValue);
        break;
    case AtLeast:
        f.lineSpacing = std::abs(lineValue);
        break;
    default:
        // In 240ths of a line; a single line is the plain format.
        if (lineValue > 0 && lineValue != 240) {
            f.lineSpacing = lineValue;
            f.lineMultiple = true;
        }
        break;
    }
    return f;
}

// The string returned shares its characters with the one kept in m_faces. The list is searched
// from its start on each call, so it stops growing at 256 names; later new names are still
// returned correctly, only with a buffer of their own.
QString WordPropertyReader::face(QStringView name) {
    for (const QString& known : m_faces) {
        if (known == name)
            return known;
    }
    QString made = name.toString();
    if (m_faces.size() < 256)
        m_faces.push_back(made);
    return made;
}

// Fields whose elements are missing keep the value `run` came with. `extras` may be null, as it is
// when styles are read. Its flags are only ever raised here, so a reused Extras needs clear()
// before the next run or paragraph.
void WordPropertyReader::readRun(XmlReader& xml, WordRunProperties& run, Extras* extras) {
    while (xml.readNextStartElement()) {
        // Another namespace may use the same local names, such as "b"; its elements are stepped
        // over whole, so neither they nor their children are taken for properties of the run.
        if (!isMain(xml)) {
            xml.skipCurrentElement();
            continue;
        }
        const QStringView name = xml.name();
        const XmlAttributes attributes = xml.attributes();
        if (name == u"b") {
            run.bold = isOn(attributes);
        } else if (name == u"i") {
            run.italic = isOn(attributes);
        } else if (name == u"u") {
            const QStringView value = mainAttribute(attributes, u"val");
            // Line kinds such as "double" or "wave" all become a plain underline. "none" is stored
            // as false, which switches off the underline of a style below.
            run.underline = !(value == u"none" || value == u"0");
        } else if (name == u"strike") {
            run.strike = isOn(attributes);
        } else if (name == u"dstrike") {
            run.doubleStrike = isOn(attributes);
        } else if (name == u"vanish") {
            run.hidden = isOn(attributes);
        } else if (name == u"vertAlign") {
            const QStringView value = mainAttribute(attributes, u"val");
            // 1 is raised and 2 lowered text. Any other value, "baseline" among them, stores 0 and
            // so cancels the position a style gives.
            run.vertical = value == u"superscript" ? 1 : value == u"subscript" ? 2 : 0;
        } else if (name == u"rFonts") {
            QStringView face = mainAttribute(attributes, u"ascii");
            if (face.isEmpty())
                face = mainAttribute(attributes, u"hAnsi");
            // A named face wins over a theme reference. The theme case stores an empty name
            // instead of leaving the field unset, so the font of a style below is not inherited in
            // its place.
            if (!face.isEmpty())
                run.family = this->face(face);
            else if (!mainAttribute(attributes, u"asciiTheme").isEmpty())
                run.family = QString(); // the theme's font: the document's default face
        } else if (name == u"sz") {
            const QStringView value = mainAttribute(attributes, u"val");
            // A bare number already counts half-points. A length with a unit goes through twips,
            // 20 to the point: "12pt" is 240 twips, and 240 / 10 = 24 half-points.
            std::optional<qint64> size = WordXml::number(value);
            if (!size) {
                if (const std::optional<int> twips = OfficeParts::lengthToTwips(value))
                    size = *twips / 10; // "12pt" in half-points
            }
            // A size of zero or less is dropped and the inherited one stays. The cap applies
            // before the value is narrowed to int; 3276 half-points are 1638 points.
            if (size && *size > 0)
                run.halfPoints = int(std::min<qint64>(*size, 3276));
        } else if (name == u"color") {
            // "auto" stores an invalid colour, so a run can go back to the automatic colour over a
            // style that is red.
            run.foreground = hexColor(mainAttribute(attributes, u"val"));
        } else if (name == u"highlight") {
            run.highlight = highlightColor(mainAttribute(attributes, u"val"));
        } else if (name == u"shd") {
            run.shading = shadingColor(attributes);
        } else if (name == u"rStyle") {
            // Only the id is recorded, since the styles are not known here; the caller has to look
            // it up and inherit from it.
            if (extras) {
                extras->styleId.resize(0);
                extras->styleId.append(mainAttribute(attributes, u"val"));
            }
        } else if (name == u"del" || name == u"moveFrom") {
            if (extras)
                extras->markDeleted = true;
        }
        // Everything else, the earlier formats of w:rPrChange among them, is not read.
        xml.skipCurrentElement();
    }
}

// Values are clamped while still 64 bits wide, so a huge number cannot wrap in the cast. Levels
// run from 0 to 8: an ilvl of 12 becomes 8. A negative numId becomes 0, which means no list, and a
// value that is not a number leaves its field as it was.
void WordPropertyReader::readNumbering(XmlReader& xml, WordParagraphProperties& paragraph) {
    while (xml.readNextStartElement()) {
        if (isMain(xml)) {
            const std::optional<qint64> value =
                WordXml::number(mainAttribute(xml.attributes(), u"val"));
            if (value && xml.name() == u"numId")
                paragraph.numberingId = int(std::clamp<qint64>(*value, 0, 1 << 30));
            else if (value && xml.name() == u"ilvl")
                paragraph.numberingLevel = int(std::clamp<qint64>(*value, 0, 8));
        }
        xml.skipCurrentElement();
    }
}

void WordPropertyReader::readParagraph(XmlReader& xml, WordParagraphProperties& paragraph,
                                       Extras* extras) {
    while (xml.readNextStartElement()) {
        if (!isMain(xml)) {
            xml.skipCurrentElement();
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"rPr") {
            // The paragraph mark's formats: only whether the mark was deleted matters.
            WordRunProperties mark;
            // The mark gets its own Extras, so that a w:rStyle on it does not overwrite the
            // paragraph's style id.
            Extras markExtras;
            readRun(xml, mark, &markExtras);
            if (extras && markExtras.markDeleted)
                extras->markDeleted = true;
            // readRun has already consumed the element to its end tag; skipping here as well would
            // swallow the rest of w:pPr. The same holds after readNumbering.
            continue;
        }
        if (name == u"numPr") {
            readNumbering(xml, paragraph);
            continue;
        }
        const XmlAttributes attributes = xml.attributes();
        if (name == u"jc") {
            // A value not listed here leaves `align` alone, so the style below decides.
            const QStringView value = mainAttribute(attributes, u"val");
            if (value == u"left" || value == u"start")
                paragraph.align = ParagraphFormat::Left;
            else if (value == u"center")
                paragraph.align = ParagraphFormat::Center;
            else if (value == u"right" || value == u"end")
                paragraph.align = ParagraphFormat::Right;
            else if (value == u"both" || value == u"distribute" || value.endsWith(u"Kashida") ||
                     value == u"thaiDistribute")
                paragraph.align = ParagraphFormat::Justify;
        } else if (name == u"ind") {
            if (std::optional<int> left = side(attributes, u"left", u"start"))
                paragraph.leftIndent = left;
            if (std::optional<int> right = side(attributes, u"right", u"end"))
                paragraph.rightIndent = right;
            // A hanging indent wins over a first-line one and is stored negated: hanging 360 gives
            // -360, a first line that starts 360 twips before the others.
            if (std::optional<int> hanging = twips(attributes, u"hanging"))
                paragraph.firstIndent = -*hanging;
            else if (std::optional<int> first = twips(attributes, u"firstLine"))
                paragraph.firstIndent = first;
        } else if (name == u"spacing") {
            if (std::optional<int> before = twips(attributes, u"before"))
                paragraph.spaceBefore = before;
            if (std::optional<int> after = twips(attributes, u"after"))
                paragraph.spaceAfter = after;
            // The number is kept without its meaning until format(), because the rule may come
            // from another level: 360 is 18 points under "exact" but one and a half lines under
            // "auto".
            if (std::optional<int> line = twips(attributes, u"line"))
                paragraph.line = line;
            const QStringView rule = mainAttribute(attributes, u"lineRule");
            if (rule == u"exact")
                paragraph.lineRule = WordParagraphProperties::Exact;
            else if (rule == u"atLeast")
                paragraph.lineRule = WordParagraphProperties::AtLeast;
            else if (rule == u"auto")
                paragraph.lineRule = WordParagraphProperties::Auto;
        } else if (name == u"framePr") {
            const QStringView dropCap = mainAttribute(attributes, u"dropCap");
            if (extras && !dropCap.isEmpty() && dropCap != u"none")
                extras->dropCap = true;
        } else if (name == u"pStyle") {
            if (extras) {
                extras->styleId.resize(0);
                extras->styleId.append(mainAttribute(attributes, u"val"));
            }
        } else if (name == u"numPr") {
            readNumbering(xml, paragraph);
            continue;
        }
        // Tab stops, borders, the section and w:pPrChange are not read.
        xml.skipCurrentElement();
    }
}

} // namespace Quorvandel
