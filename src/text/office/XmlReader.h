#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
} // namespace pugi

namespace Quorvandel {

class BulkMemory;

// One attribute of an element, by namespace URI and local name.
struct XmlAttribute {
    QStringView uri;
    QStringView localName;
    QStringView text;
    QStringView namespaceUri() const { return uri; }
    QStringView name() const { return localName; }
    QStringView value() const { return text; }
};

// The attributes of an element, namespace declarations left out. A copy keeps its text alive;
// what the reader hands out stays valid until it reads the next element's attributes.
class XmlAttributes {
public:
    QStringView value(QStringView namespaceUri, QStringView name) const;
    QStringView value(QLatin1StringView namespaceUri, QLatin1StringView name) const;
    QStringView value(QStringView name) const; // an attribute without a namespace
    QStringView value(QLatin1StringView name) const;
    bool hasAttribute(QLatin1StringView namespaceUri, QLatin1StringView name) const;
    bool hasAttribute(QLatin1StringView name) const { return hasAttribute({}, name); }

    const XmlAttribute* begin() const { return m_list.begin(); }
    const XmlAttribute* end() const { return m_list.end(); }
    qsizetype size() const { return m_list.size(); }

private:
    friend class XmlReader;
    QString m_text; // the names and values the views point into
    QVarLengthArray<XmlAttribute, 12> m_list;
};

// An XML reader over a part of a package held in memory: pugixml parses the part into a tree,
// and the reader walks it, handing out one token at a time as Qt's stream reader does, with
// names by namespace URI and local name. The prefixes are resolved from the part's own
// declarations, so a writer may bind any prefix to any vocabulary.
//
// Measured with bench/bench_officedocuments.cpp (BM_Tokenize*, CPU time, Release build): parsing
// a part and walking every token runs at 230 MB/s on the benchmark's 13 MB word/document.xml and
// at 360 MB/s on its 3.3 MB content.xml, against 43 and 86 MB/s for Qt's stream reader reading
// the same parts through a buffer, measured the same way on the same machine.
//
// What Qt's reader refused is refused: a part that is not well-formed (with the line and
// character where it breaks), an undeclared prefix, an attribute given twice, a character XML
// does not allow, a reference to an entity other than the five predefined ones and characters
// by number. A document type declaration is passed over when it only names an external
// definition (LibreOffice's formula parts do), and refused when it declares anything itself:
// what it declares is never expanded. Elements beyond the limits below are refused too: they
// are nothing any writer makes, and keep the namespace bookkeeping cheap.
class XmlReader {
public:
    enum TokenType {
        NoToken,
        Invalid,
        StartDocument,
        EndDocument,
        StartElement,
        EndElement,
        Characters
    };
    enum ReadElementTextBehaviour {
        ErrorOnUnexpectedElement,
        IncludeChildElements,
        SkipChildElements
    };

    // Attributes on one element, namespace declarations included; a writer's widest element has
    // a few dozen.
    static constexpr int kMaxAttributes = 1000;
    // Namespace declarations in force at one place, on the element and those around it.
    static constexpr int kMaxNamespaces = 1000;

    // A part as stored: UTF-8, UTF-16 (known by its byte-order mark or its first "<"), or the
    // encoding its XML declaration names.
    // A part handed over (moved in) is parsed where it is; one still shared is copied first.
    explicit XmlReader(QByteArray part);
    // A document already in characters (an attribute holding a small XML document): whatever
    // encoding its declaration names is not that of these characters.
    explicit XmlReader(QStringView document);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    TokenType readNext();
    TokenType tokenType() const { return m_token; }
    bool atEnd() const { return m_token == EndDocument || m_token == Invalid; }
    bool isStartElement() const { return m_token == StartElement; }
    bool isEndElement() const { return m_token == EndElement; }
    bool isCharacters() const { return m_token == Characters; }

    // Reads on to the next start element (true) or to the end of the current element (false).
    bool readNextStartElement();
    // From a start element, reads past everything inside it to its end.
    void skipCurrentElement();
    // From a start element, its text up to its end.
    QString readElementText(ReadElementTextBehaviour behaviour = ErrorOnUnexpectedElement);

    // The element the reader stands on, at its start or end.
    QStringView name() const { return m_name; }
    QStringView namespaceUri() const;
    // Of a start element.
    const XmlAttributes& attributes() const;
    // Of character data.
    QStringView text() const;

    bool hasError() const { return m_token == Invalid; }
    QString errorString() const { return m_error; }
    // Where the part breaks: lines from 1, characters before it on its line.
    qint64 lineNumber() const { return m_line; }
    qint64 columnNumber() const { return m_column; }

private:
    struct Binding {
        std::string_view prefix;
        const QString* uri = nullptr; // null: the prefix unbound (xmlns="")
        int shadowed = -1;            // the binding of the same prefix it hides
    };
    // An attribute of the current element, namespace declarations left out.
    struct Seen {
        const char* name = nullptr;
        const char* value = nullptr;
        const char* local = nullptr;
        qsizetype valueSize = 0;
        const QString* uri = nullptr;
    };
    struct CachedPrefix {
        std::string_view prefix;
        const QString* uri = nullptr;
        bool found = false;
        bool valid = false;
    };
    struct Open {
        pugi::xml_node_struct* node = nullptr;
        const QString* uri = nullptr;
        QStringView name;
        int bindings = 0; // bindings in force before it
    };

    void load(QByteArray utf8, bool honourDeclaration);
    bool checkCharacters(QByteArrayView utf8);
    bool checkTopLevel();
    void raiseError(const QString& message, qsizetype offset);
    qsizetype offsetOf(const char* at) const;

    // The token of a node reached walking the tree; false when it gives none (a comment ...).
    bool enter(pugi::xml_node_struct* node);
    bool startElement(pugi::xml_node_struct* node);
    void leaveElement();
    bool bind(std::string_view prefix, const char* value, pugi::xml_node_struct* at);
    const QString* resolve(std::string_view prefix, bool* found) const;
    void forgetPrefixes();
    static bool namesDiffer(const pugi::xml_node& element);
    QStringView localName(const char* local) const;
    const QString* intern(const char* value, pugi::xml_node_struct* at);
    bool checkReferences(const char* text, qsizetype size, const char* at);

    // The part in UTF-8, parsed in place: pugixml ends names and values with zeros where
    // delimiters were, which leaves every character where it was. Where its lines start is
    // taken before, for the place of an error.
    QByteArray m_bytes;
    std::vector<qsizetype> m_lineStarts;
    // The memory of a large part's tree; it goes after the tree.
    std::unique_ptr<BulkMemory> m_memory;
    std::unique_ptr<pugi::xml_document> m_document;

    TokenType m_token = NoToken;
    pugi::xml_node_struct* m_node = nullptr; // the node of the current token
    std::vector<Open> m_open;
    std::vector<Binding> m_bindings;
    std::unordered_map<std::string_view, int> m_boundPrefix; // prefix → its binding in force
    mutable std::array<CachedPrefix, 4> m_prefixCache;
    mutable std::size_t m_nextCached = 0;
    std::vector<Seen> m_seen;
    std::unordered_map<std::string, std::unique_ptr<QString>> m_uris;
    mutable std::unordered_map<std::string_view, QString> m_names; // local names, made once each
    QStringView m_name;
    // made when asked for
    mutable QString m_text;
    mutable bool m_textRead = false;
    mutable XmlAttributes m_attributes;
    mutable bool m_attributesRead = false;
    QString m_error;
    qint64 m_line = 0;
    qint64 m_column = 0;
};

} // namespace Quorvandel
