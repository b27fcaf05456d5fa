#pragma once

#include "text/TextSink.h"
#include "text/office/OpenDocumentLists.h"
#include "text/office/XmlReader.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <unordered_map>

namespace Quorvandel {

// The styles of an OpenDocument text: the named styles and the automatic ones of styles.xml
// and content.xml, the default style of each family and the font faces, resolved through their
// parent chains into what the body's paragraphs, spans and table columns show.
class OpenDocumentStyles {
public:
    // A style's character properties; what the style leaves unset comes from its parent, or
    // from the text around a span.
    struct TextProperties {
        std::optional<bool> bold, italic, underline, strike, hidden;
        std::optional<int> vertical;
        std::optional<double> points;  // an absolute size
        std::optional<double> percent; // a size relative to the parent's
        std::optional<QString> family; // resolved, or a face name when `faceName`
        bool faceName = false;
        std::optional<QColor> foreground, background; // an invalid colour: automatic

        // These properties laid over `parent`'s.
        TextProperties over(const TextProperties& parent) const;
        void applyTo(RunFormat& run, bool& hidden) const;
    };

    // What a paragraph style gives its paragraph and, as their base, its runs.
    struct ParagraphStyle {
        ParagraphFormat paragraph;
        RunFormat run;
        bool hidden = false;
    };

    OpenDocumentStyles();
    ~OpenDocumentStyles();
    OpenDocumentStyles(const OpenDocumentStyles&) = delete;
    OpenDocumentStyles& operator=(const OpenDocumentStyles&) = delete;

    // Reads the section the reader stands at the start of (office:font-face-decls,
    // office:styles or office:automatic-styles) up to its end. Automatic styles of content.xml
    // (`fromContent`) are the ones the body names; those of styles.xml serve where content.xml
    // has none of that name.
    void readSection(XmlReader& xml, bool fromContent);

    // The style the body names, resolved (once) through its parents and the family's default.
    const ParagraphStyle& paragraph(QStringView name);
    // A span's style flattened through its parents; nothing for an unknown name.
    const TextProperties* text(QStringView name);
    // The width a table column style gives, in twips.
    std::optional<int> columnWidth(QStringView name);
    const OpenDocumentListStyles& listStyles() const { return m_lists; }

private:
    struct Raw;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(QStringView s) const { return qHash(s); }
    };
    template <typename T>
    using ByName = std::unordered_map<QString, T, StringHash, std::equal_to<>>;

    void readStyle(XmlReader& xml, bool automatic, bool fromContent, bool isDefault);
    const Raw* find(QStringView family, QStringView name, bool fromBody) const;
    TextProperties flattenText(const Raw* leaf, QStringView family) const;
    QString familyOf(const TextProperties& text) const;

    ByName<QString> m_faces;
    // family + '\n' + name → style
    ByName<std::unique_ptr<Raw>> m_named;
    ByName<std::unique_ptr<Raw>> m_automatic;
    ByName<std::unique_ptr<Raw>> m_defaults; // by family
    ByName<ParagraphStyle> m_paragraphs;
    ByName<std::optional<TextProperties>> m_texts;
    OpenDocumentListStyles m_lists;
};

} // namespace Quorvandel
