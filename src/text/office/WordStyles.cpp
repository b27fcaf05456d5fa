/*
 * Reads the styles part in two passes: the first collects each style as declared, the second folds
 * its w:basedOn chain into finished properties. Because resolving waits until the whole part is
 * read, a style may stand before its base or before w:docDefaults. Finished styles go into plain
 * lists, with sorted id tables beside them that findById searches by halves. Members change only
 * in the second pass, so a broken part leaves them as they were; the lists are appended to, so
 * `read` is meant to run once per object.
 */
#include "text/office/WordStyles.h"

#include "text/office/OfficeParts.h"
#include "text/office/WordXml.h"
#include "text/office/XmlReader.h"

#include <QHash>

#include <algorithm>

namespace Quorvandel {

namespace {

using WordXml::mainAttribute;
using WordXml::Ns;

// A style as the part gives it, before its w:basedOn chain is followed.
struct Declared {
    bool paragraph = false; // else a character style
    QString basedOn;
    WordParagraphProperties paragraphProperties;
    WordRunProperties runProperties;
};

// Longer chains than this are damage (or a cycle); the styles beyond are not followed.
constexpr int kMaxChain = 32;

bool isMain(const XmlReader& xml, QStringView name) {
    return xml.name() == name && WordXml::namespaceOf(xml.namespaceUri()) == Ns::Main;
}

using Ids = std::vector<std::pair<QString, int>>;

// `ids` must be sorted, and each index must point into `styles`. lower_bound gives the first id
// not below the key, which may be a different one, hence the equality test.
template <typename Style>
const Style* findById(const Ids& ids, const std::vector<Style>& styles, QStringView id) {
    const auto it = std::lower_bound(ids.begin(), ids.end(), id,
                                     [](const std::pair<QString, int>& entry, QStringView key) {
                                         return QStringView(entry.first).compare(key) < 0;
                                     });
    return it != ids.end() && it->first == id ? &styles[std::size_t(it->second)] : nullptr;
}

void readStyle(XmlReader& xml, Declared& style, WordPropertyReader& reader) {
    while (xml.readNextStartElement()) {
        if (isMain(xml, u"basedOn"))
            style.basedOn = mainAttribute(xml.attributes(), u"val").toString();
        else if (isMain(xml, u"pPr"))
            reader.readParagraph(xml, style.paragraphProperties, nullptr);
        else if (isMain(xml, u"rPr"))
            reader.readRun(xml, style.runProperties, nullptr);
        // After w:basedOn or an unknown element the reader still stands on the start tag and has
        // to skip to its end. After w:pPr or w:rPr it is already on the end tag, and another skip
        // would eat the rest of the style.
        if (xml.isStartElement())
            xml.skipCurrentElement();
    }
}

void readDefaults(XmlReader& xml, WordStyles::ParagraphStyle& defaults,
                  WordPropertyReader& reader) {
    // w:docDefaults holds w:rPrDefault/w:rPr and w:pPrDefault/w:pPr.
    while (xml.readNextStartElement()) {
        if (!isMain(xml, u"rPrDefault") && !isMain(xml, u"pPrDefault")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (isMain(xml, u"rPr"))
                reader.readRun(xml, defaults.run, nullptr);
            else if (isMain(xml, u"pPr"))
                reader.readParagraph(xml, defaults.paragraph, nullptr);
            else
                xml.skipCurrentElement();
        }
    }
}

} // namespace

QString WordStyles::read(const QByteArray& part, WordPropertyReader& reader) {
    if (part.isEmpty())
        return {};
    ParagraphStyle defaults;
    QHash<QString, Declared> declared;
    QString defaultParagraphId;
    XmlReader xml(part);
    // Counts open elements: w:styles is 1 and its children are 2.
    int depth = 0;
    while (!xml.atEnd()) {
        const XmlReader::TokenType token = xml.readNext();
        if (token == XmlReader::EndElement) {
            --depth;
            continue;
        }
        if (token != XmlReader::StartElement)
            continue;
        ++depth;
        // Styles and the defaults stand directly in w:styles.
        if (depth != 2) {
            continue;
        } else if (isMain(xml, u"docDefaults")) {
            readDefaults(xml, defaults, reader);
        } else if (isMain(xml, u"style")) {
            const XmlAttributes attributes = xml.attributes();
            const QStringView type = mainAttribute(attributes, u"type");
            if (type != u"paragraph" && type != u"character") {
                xml.skipCurrentElement();
            } else {
                const QString id = mainAttribute(attributes, u"styleId").toString();
                Declared style;
                style.paragraph = type == u"paragraph";
                const QStringView isDefault = mainAttribute(attributes, u"default");
                // The first paragraph style marked as default wins; later marks are ignored.
                if (style.paragraph && defaultParagraphId.isEmpty() &&
                    (isDefault == u"1" || isDefault == u"true" || isDefault == u"on"))
                    defaultParagraphId = id;
                readStyle(xml, style, reader);
                // A later style with the same id replaces the earlier one.
                declared.insert(id, std::move(style));
            }
        } else {
            xml.skipCurrentElement();
        }
        // The end tag was consumed by the helper or the skip, so the branch for end elements above
        // never sees it; without this the next style would count as depth 3 and be missed.
        --depth; // the element was read to its end
    }
    if (xml.hasError())
        return OfficeParts::brokenPart(QStringLiteral("word/styles.xml"), xml);

    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        const Declared& style = it.value();
        WordParagraphProperties paragraph = style.paragraphProperties;
        WordRunProperties run = style.runProperties;
        QString base = style.basedOn;
        // Bases are taken as declared, nearest first, so the order in which the hash gives the
        // styles does not matter. For A based on B based on C, A's own values win, then B's, then
        // C's. A cycle just repeats until the limit, adding nothing new. A missing base or one of
        // the other type ends the chain.
        for (int step = 0; step < kMaxChain && !base.isEmpty(); ++step) {
            const auto found = declared.constFind(base);
            if (found == declared.cend() || found->paragraph != style.paragraph)
                break;
            paragraph.inherit(found->paragraphProperties);
            run.inherit(found->runProperties);
            base = found->basedOn;
        }
        // Only paragraph styles take the document's defaults. In a character style they would
        // count as given: a default size of 20 would then override the 32 of a heading the style
        // is laid over.
        if (style.paragraph) {
            paragraph.inherit(defaults.paragraph);
            run.inherit(defaults.run);
            m_paragraphIds.emplace_back(it.key(), int(m_paragraphStyles.size()));
            m_paragraphStyles.push_back(ParagraphStyle{paragraph, run});
        } else {
            m_characterIds.emplace_back(it.key(), int(m_characterStyles.size()));
            m_characterStyles.push_back(run);
        }
    }
    // The ids come from hash keys and are unique, so the sort is decided by id alone.
    std::sort(m_paragraphIds.begin(), m_paragraphIds.end());
    std::sort(m_characterIds.begin(), m_characterIds.end());
    // Where no default style is found, w:docDefaults alone stands in for it.
    const ParagraphStyle* normal = findById(m_paragraphIds, m_paragraphStyles, defaultParagraphId);
    m_defaultParagraph = normal ? *normal : defaults;
    return {};
}

// The reference points into this object and must not outlive it.
const WordStyles::ParagraphStyle& WordStyles::paragraphStyle(QStringView id) const {
    if (id.isEmpty())
        return m_defaultParagraph;
    const ParagraphStyle* style = findById(m_paragraphIds, m_paragraphStyles, id);
    return style ? *style : m_defaultParagraph;
}

// Unlike paragraphStyle(), there is no fallback: null tells the caller to lay nothing over the
// paragraph's formats.
const WordRunProperties* WordStyles::characterStyle(QStringView id) const {
    return id.isEmpty() ? nullptr : findById(m_characterIds, m_characterStyles, id);
}

} // namespace Quorvandel
