#pragma once

#include "text/ListNumbering.h"
#include "text/TextSink.h"
#include "text/office/XmlReader.h"

#include <QHash>
#include <QString>

#include <vector>

namespace Quorvandel {

// The list styles of an OpenDocument text (text:list-style): how each level of a list labels its
// items and indents them.
class OpenDocumentListStyles {
public:
    struct Style {
        ListDefinition definition;
        std::array<bool, kListLevels> defined{}; // the levels the style gives
    };

    // Reads the text:list-style the reader stands at, up to its end. The automatic styles of
    // content.xml (`fromContent`) are the ones the body names; those of styles.xml serve where
    // content.xml has none of that name.
    void read(XmlReader& xml, bool fromContent);
    const Style* find(QStringView name) const;

private:
    QHash<QString, Style> m_styles;
    QHash<QString, Style> m_contentStyles;
};

// Where the body stands in its lists (text:list, text:list-item, text:list-header) and the
// numbers the items take: a list counts on from the one it continues (text:continue-list,
// text:continue-numbering) and starts afresh otherwise; an item may restart the count
// (text:start-value). The first paragraph of an item is the item; its other paragraphs and those
// of a list header are no items.
class OpenDocumentLists {
public:
    explicit OpenDocumentLists(const OpenDocumentListStyles& styles);

    void startList(const XmlAttributes& attributes);
    void endList();
    void startItem(const XmlAttributes& attributes, bool header);
    void endItem();
    // Makes a paragraph that starts here the item it is, if any, with the indents of its level
    // where it has none of its own.
    void startParagraph(ParagraphFormat& paragraph);

private:
    struct Instance {
        QString styleName;
        OpenDocumentListStyles::Style style;
        ListCounters counters;
    };
    struct Open {
        int instance = 0;
        bool inItem = false;
        bool header = false;
        bool itemNumbered = false; // the item's first paragraph has come
    };

    const OpenDocumentListStyles& m_styles;
    std::vector<Instance> m_instances;
    std::vector<Open> m_open;  // the lists open, the outermost first
    int m_overflow = 0;        // lists open deeper than m_open keeps
    QHash<QString, int> m_ids; // xml:id of a list → its instance
};

} // namespace Quorvandel
