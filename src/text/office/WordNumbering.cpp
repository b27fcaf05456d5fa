/*
 * Turns word/numbering.xml into the ListInstances kept in m_lists. read() walks the children of
 * the root, hands definitions and instances to their own readers, and resolves m_lists once the
 * whole part has proved well-formed. Both readers share readLevel(), since an instance may carry a
 * level of its own in place of the definition's. levelParagraph() and count() then answer from
 * m_lists, so read() comes before them. Numbers from the part are clamped or checked for range
 * before they serve as an index or an id.
 */
#include "text/office/WordNumbering.h"

#include "text/office/OfficeParts.h"
#include "text/office/WordXml.h"
#include "text/office/XmlReader.h"

#include <algorithm>

namespace Quorvandel {

namespace {

using WordXml::mainAttribute;
using WordXml::Ns;

// Compares the local name and the namespace, so the prefix a file picks does not matter and a
// like-named element of another vocabulary is not taken.
bool isMain(const XmlReader& xml, QStringView name) {
    return xml.name() == name && WordXml::namespaceOf(xml.namespaceUri()) == Ns::Main;
}

// The w:val of the current element, brought into least..most while still 64 bits wide, so that
// narrowing to int cannot overflow. Nothing when the value is missing or not a number. It does not
// move the reader: the caller still has to leave the element.
std::optional<int> intValue(const XmlReader& xml, int least, int most) {
    const std::optional<qint64> value = WordXml::number(mainAttribute(xml.attributes(), u"val"));
    if (!value)
        return std::nullopt;
    return int(std::clamp<qint64>(*value, least, most));
}

// w:numFmt; nothing for a format this reader does not know ("custom" of newer files, whose
// alternate content offers a known one too), which then counts in decimal.
std::optional<int> kindOf(QStringView format) {
    struct Named {
        QStringView name;
        int kind;
    };
    // The last three are formats without a label kind of their own. Listing them as decimal makes
    // them count as known, so readLevel() does not go on to a later alternative for them.
    static constexpr Named kKinds[] = {
        {u"decimal", ListLabel::Decimal},
        {u"decimalZero", ListLabel::DecimalZero},
        {u"lowerLetter", ListLabel::LowerLatin},
        {u"upperLetter", ListLabel::UpperLatin},
        {u"lowerRoman", ListLabel::LowerRoman},
        {u"upperRoman", ListLabel::UpperRoman},
        {u"russianLower", ListLabel::LowerCyrillic},
        {u"russianUpper", ListLabel::UpperCyrillic},
        {u"bullet", ListLabel::Bullet},
        {u"none", ListLevelDefinition::kNoNumber},
        {u"ordinal", ListLabel::Decimal},
        {u"cardinalText", ListLabel::Decimal},
        {u"ordinalText", ListLabel::Decimal},
    };
    for (const Named& named : kKinds) {
        if (format == named.name)
            return named.kind;
    }
    return std::nullopt;
}

// "%1.%2)" with the placeholders ListLevelDefinition keeps.
QString levelText(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only % before 1 to 9 is a placeholder and becomes the character with that code: "%1.%2)"
        // gives code 1, a full stop, code 2 and a bracket. A % at the end or before another
        // character stays as text, and "%10" is placeholder 1 followed by "0".
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            result += QChar(char16_t(text[++i].unicode() - u'0'));
            continue;
        }
        result += text[i];
    }
    return result;
}

} // namespace

QString WordNumbering::read(const QByteArray& part, WordPropertyReader& properties) {
    if (part.isEmpty())
        return {};
    XmlReader xml(part);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            if (isMain(xml, u"abstractNum"))
                readDefinition(xml, properties);
            else if (isMain(xml, u"num"))
                readInstance(xml, properties);
            else
                xml.skipCurrentElement();
        }
    }
    // A malformed part also ends the loops above, so the error is looked for after them and before
    // anything is resolved.
    if (xml.hasError())
        return OfficeParts::brokenPart(QStringLiteral("word/numbering.xml"), xml);
    // Waits for the end of the part, when the definitions and the instances that name them have
    // all been added.
    m_lists.resolve();
    return {};
}

// Definitions and instances are few and small: a hostile part that names thousands of them is
// read, and each costs no more than its own elements.
void WordNumbering::readDefinition(XmlReader& xml, WordPropertyReader& properties) {
    // Taken before the loop below moves the reader off the start element that holds the attribute.
    const std::optional<qint64> id =
        WordXml::number(mainAttribute(xml.attributes(), u"abstractNumId"));
    ListDefinition definition;
    while (xml.readNextStartElement()) {
        if (isMain(xml, u"lvl")) {
            ListLevelDefinition level;
            const int at = readLevel(xml, properties, level);
            // readLevel() returns an index already within the levels. Of two w:lvl with the same
            // number the later one stands.
            definition.levels[std::size_t(at)] = std::move(level);
        } else {
            xml.skipCurrentElement();
        }
    }
    // A definition without a readable id is still read to its end, which keeps the reader in step,
    // and is then dropped, as no instance could name it.
    if (id)
        m_lists.addDefinition(int(std::clamp<qint64>(*id, -1, 1 << 30)), definition);
}

void WordNumbering::readInstance(XmlReader& xml, WordPropertyReader& properties) {
    const std::optional<qint64> id = WordXml::number(mainAttribute(xml.attributes(), u"numId"));
    ListInstances::Instance instance;
    while (xml.readNextStartElement()) {
        if (isMain(xml, u"abstractNumId")) {
            // Without a readable value the definition is -1.
            instance.definition = intValue(xml, -1, 1 << 30).value_or(-1);
            xml.skipCurrentElement();
        } else if (isMain(xml, u"lvlOverride")) {
            const std::optional<qint64> levelNumber =
                WordXml::number(mainAttribute(xml.attributes(), u"ilvl"));
            // An override without a readable level number applies to the first level; one beyond
            // the ninth is held at index 8.
            const auto at = std::size_t(std::clamp<qint64>(levelNumber.value_or(0), 0, 8));
            while (xml.readNextStartElement()) {
                if (isMain(xml, u"startOverride")) {
                    instance.starts[at] = intValue(xml, 0, 1 << 30);
                    xml.skipCurrentElement();
                } else if (isMain(xml, u"lvl")) {
                    ListLevelDefinition level;
                    // The returned number is ignored: the place is given by the w:lvlOverride
                    // around the level, not by the level's own w:ilvl.
                    readLevel(xml, properties, level);
                    instance.levels[at] = std::move(level);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Unlike a definition's id, one out of range is refused, not clamped, so it cannot land on
    // another instance's number. In Word numId 0 means a paragraph without numbering, so instances
    // start at 1.
    if (id && *id > 0 && *id <= (1 << 30))
        m_lists.addInstance(int(*id), std::move(instance));
}

// Starts on the w:lvl start element and leaves the reader on its end. Fills d and returns the
// level's index, 0 when w:ilvl is missing, clamped to the last level.
int WordNumbering::readLevel(XmlReader& xml, WordPropertyReader& properties,
                             ListLevelDefinition& d) {
    const std::optional<qint64> levelNumber =
        WordXml::number(mainAttribute(xml.attributes(), u"ilvl"));
    WordParagraphProperties paragraph;
    d.kind = ListLabel::Decimal;
    QString text;
    QString face;
    bool knownKind = false;
    // Alternate content (a w:numFmt newer Word offers in two forms) is read through.
    int depth = 0;
    // Every token is visited, not just direct children, so elements inside alternate content are
    // found at any depth. depth counts the open elements below w:lvl: a child raises it to 1 and
    // its end brings it back to 0, so the end tag met at 0 is that of w:lvl itself. atEnd() stops
    // the loop when the part breaks off.
    while (!xml.atEnd()) {
        const XmlReader::TokenType token = xml.readNext();
        if (token == XmlReader::EndElement) {
            if (depth-- == 0)
                break;
            continue;
        }
        if (token != XmlReader::StartElement)
            continue;
        ++depth;
        if (isMain(xml, u"start")) {
            d.start = intValue(xml, 0, 1 << 30).value_or(1);
        } else if (isMain(xml, u"numFmt")) {
            const std::optional<int> kind = kindOf(mainAttribute(xml.attributes(), u"val"));
            // The first known format wins. With "custom" in the first alternative and
            // "decimalZero" in the second, the first gives nothing and the second is taken; a
            // further one would be ignored.
            if (kind && !knownKind) {
                d.kind = *kind;
                knownKind = true;
            }
        } else if (isMain(xml, u"lvlText")) {
            text = mainAttribute(xml.attributes(), u"val").toString();
        } else if (isMain(xml, u"lvlRestart")) {
            d.restartedBy = intValue(xml, 0, kListLevels).value_or(-1);
        } else if (isMain(xml, u"pPr")) {
            // readParagraph() consumes the end tag as well, so the loop never sees it and depth
            // has to be lowered by hand; the same holds for readRun() below.
            properties.readParagraph(xml, paragraph, nullptr);
            --depth; // read to its end
        } else if (isMain(xml, u"rPr")) {
            WordRunProperties run;
            properties.readRun(xml, run, nullptr);
            // Of the run's properties only the face matters here, as a bullet's character is read
            // together with its font.
            face = run.family.value_or(QString());
            --depth;
        }
    }
    // Left until after the loop because the kind, the text and the face come from separate
    // elements.
    d.text = d.kind == ListLabel::Bullet ? bulletText(text, face) : levelText(text);
    d.leftIndent = paragraph.leftIndent;
    d.firstIndent = paragraph.firstIndent;
    // A negative first-line indent is a hanging one: -360 gives a hang of 360, while a positive or
    // missing indent gives 0.
    d.hang = std::max(0, -paragraph.firstIndent.value_or(0));
    return int(std::clamp<qint64>(levelNumber.value_or(0), 0, kListLevels - 1));
}

std::optional<WordParagraphProperties> WordNumbering::levelParagraph(int instance,
                                                                     int level) const {
    const ListLevelDefinition* defined = m_lists.level(instance, level);
    if (!defined)
        return std::nullopt;
    // Only the two indents are filled in; the other properties stay as they are by default.
    WordParagraphProperties paragraph;
    paragraph.leftIndent = defined->leftIndent;
    paragraph.firstIndent = defined->firstIndent;
    return paragraph;
}

} // namespace Quorvandel
