/*
 * Parses a whole part into a pugixml tree when constructed, then hands it out token by token as a
 * stream reader would. load() brings the bytes to UTF-8, checks them, parses them in place and
 * checks the top level. After that readNext() moves over the tree, with startElement() binding an
 * element's namespaces and leaveElement() undoing them. Text and attributes are decoded only when
 * asked for, out of m_bytes, which must therefore stay unchanged as long as the tree. An error
 * sets the Invalid token with a message, line and column.
 */
#include "text/office/XmlReader.h"

#include "platform/BulkMemory.h"
#include "text/office/XmlCharacters.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace Quorvandel {

namespace {

constexpr std::string_view kXmlPrefix = "xml";
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Comments, processing instructions and the XML declaration are passed over; character data is
// kept as it is, references unresolved, for the reader to check and resolve. A document type
// declaration comes into the tree so that the reader sees what it declares.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_eol |
                                   pugi::parse_wconv_attribute | pugi::parse_doctype |
                                   pugi::parse_fragment;

// A part this large has its own memory for its tree (see BulkMemory); a smaller one is not worth
// a region of huge pages.
constexpr qsizetype kBulkPart = 1 << 20;
// The most a tree takes for each byte of its part: a node of 64 bytes for every 5 bytes of
// "<a/>x".
constexpr std::size_t kTreeBytesPerByte = 32;

// pugixml takes the pages of a tree one at a time, through these functions. While a large part is
// parsed, they come from its memory; each block is marked with where it came from, as pugixml
// gives back each on its own.
thread_local BulkMemory* t_treeMemory = nullptr;
// A whole alignment unit is spent on a one-byte mark, so that the page behind it keeps the
// alignment malloc gives the block.
constexpr std::size_t kMark = alignof(std::max_align_t);

void* allocateTreePage(std::size_t size) {
    unsigned char* block = nullptr;
    // When there is no bulk memory, or it has no room left, the page comes from malloc, so a low
    // estimate of the tree's size does not make parsing fail.
    if (t_treeMemory != nullptr)
        block = static_cast<unsigned char*>(t_treeMemory->take(size + kMark));
    const bool bulk = block != nullptr;
    if (!bulk)
        block = static_cast<unsigned char*>(std::malloc(size + kMark));
    if (block == nullptr)
        return nullptr;
    block[0] = bulk ? 1 : 0;
    return block + kMark;
}

void freeTreePage(void* page) {
    if (page == nullptr)
        return;
    // The mark in the block decides, not t_treeMemory, which is null again by the time a tree is
    // freed.
    unsigned char* block = static_cast<unsigned char*>(page) - kMark;
    if (block[0] == 0)
        std::free(block); // the bulk memory goes as a whole, after the tree
}

pugi::xml_node nodeOf(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

} // namespace

QStringView XmlAttributes::value(QStringView namespaceUri, QStringView name) const {
    for (const XmlAttribute& a : m_list) {
        if (a.localName == name && a.uri == namespaceUri)
            return a.text;
    }
    // An attribute with an empty value looks the same as a missing one here; hasAttribute() tells
    // them apart.
    return {};
}

QStringView XmlAttributes::value(QLatin1StringView namespaceUri, QLatin1StringView name) const {
    for (const XmlAttribute& a : m_list) {
        if (a.localName == name && a.uri == namespaceUri)
            return a.text;
    }
    return {};
}

QStringView XmlAttributes::value(QStringView name) const {
    // Attributes without a prefix carry an empty URI, as a default namespace does not apply to
    // attributes.
    return value(QStringView(), name);
}

QStringView XmlAttributes::value(QLatin1StringView name) const {
    for (const XmlAttribute& a : m_list) {
        if (a.localName == name && a.uri.isEmpty())
            return a.text;
    }
    return {};
}

bool XmlAttributes::hasAttribute(QLatin1StringView namespaceUri, QLatin1StringView name) const {
    for (const XmlAttribute& a : m_list) {
        if (a.localName == name &&
            (a.uri == namespaceUri || (namespaceUri.isEmpty() && a.uri.isEmpty())))
            return true;
    }
    return false;
}

XmlReader::XmlReader(QByteArray part)
    : m_document(std::make_unique<pugi::xml_document>()) {
    // UTF-16 is known by its byte-order mark or by the "<" that begins every document.
    const auto startsWithBytes = [&part](const char* bytes, qsizetype size) {
        return part.size() >= size && std::memcmp(part.data(), bytes, size_t(size)) == 0;
    };
    const bool little = startsWithBytes("\xFF\xFE", 2) || startsWithBytes("<\0", 2);
    const bool big = startsWithBytes("\xFE\xFF", 2) || startsWithBytes("\0<", 2);
    if (little || big) {
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString text = decoder.decode(part);
        if (text.startsWith(QChar::ByteOrderMark))
            text.remove(0, 1);
        // The declaration, if there is one, describes the bytes before this conversion; following
        // it now would decode UTF-8 text as something else.
        load(text.toUtf8(), false);
        return;
    }
    // With the mark gone the part can begin with "<?xml", which is where declaredEncoding() looks
    // for it.
    if (startsWithBytes("\xEF\xBB\xBF", 3))
        part.remove(0, 3);
    load(std::move(part), true);
}

XmlReader::XmlReader(QStringView document)
    : m_document(std::make_unique<pugi::xml_document>()) {
    load(document.toUtf8(), false);
}

XmlReader::~XmlReader() {
    m_document.reset(); // before the memory its pages may be in
}

void XmlReader::load(QByteArray utf8, bool honourDeclaration) {
    m_bytes = std::move(utf8);
    if (honourDeclaration) {
        const QByteArray encoding = XmlCharacters::declaredEncoding(m_bytes);
        const QByteArray lower = encoding.toLower();
        // A declaration of UTF-16 before 8-bit text is wrong about it, as Qt's reader took it.
        if (!encoding.isEmpty() && lower != "utf-8" && lower != "utf8" &&
            !lower.startsWith("utf-16")) {
            // Other encodings are converted to UTF-8 first, because the checks, the parser and the
            // offsets below all work on UTF-8 bytes.
            QStringDecoder decoder(encoding.constData());
            if (!decoder.isValid()) {
                raiseError(QStringLiteral("Unsupported encoding"), 0);
                return;
            }
            const QString text = decoder.decode(m_bytes);
            if (decoder.hasError()) {
                raiseError(QStringLiteral("Encountered incorrectly encoded content"), 0);
                return;
            }
            m_bytes = text.toUtf8();
        }
    }
    // Line starts are gathered before parsing, as pugixml rewrites the buffer, line ends included.
    // "a\nb" gives 0 and 2; raiseError() searches this list to turn an offset into a line.
    m_lineStarts.push_back(0);
    const char* data = m_bytes.constData();
    for (const char* at = data;
         (at = static_cast<const char*>(
              std::memchr(at, '\n', std::size_t(m_bytes.size() - (at - data))))) != nullptr;) {
        ++at;
        m_lineStarts.push_back(at - data);
    }
    // Must come before parsing: the decoders later trust the UTF-8, and a zero byte, refused here
    // as a control character, would cut short the C strings the tree hands out.
    if (!checkCharacters(m_bytes))
        return;
    // The functions are set for the whole process; a local static does it once, even when several
    // threads load their first part together.
    static const bool pagesRouted =
        (pugi::set_memory_management_functions(allocateTreePage, freeTreePage), true);
    Q_UNUSED(pagesRouted);
    if (m_bytes.size() >= kBulkPart) {
        // A part of 2 MiB asks for 64 MiB by the ratio and 4 MiB on top.
        m_memory = std::make_unique<BulkMemory>(std::size_t(m_bytes.size()) * kTreeBytesPerByte +
                                                (std::size_t(4) << 20));
    }
    // Parsing writes into these bytes, so a caller's array that shares them must not be touched.
    char* buffer = m_bytes.data(); // copied here only if still shared
    t_treeMemory = m_memory.get();
    const pugi::xml_parse_result parsed = m_document->load_buffer_inplace(
        buffer, size_t(m_bytes.size()), kParseOptions, pugi::encoding_utf8);
    // Cleared before any return, so that trees built later on this thread do not draw on memory
    // owned by this reader.
    t_treeMemory = nullptr;
    if (!parsed) {
        raiseError(QString::fromUtf8(parsed.description()), qsizetype(parsed.offset));
        return;
    }
    if (!checkTopLevel())
        return;
    // The xml prefix is bound without being declared. It takes index 0 and stays there, as each
    // element removes only what was added after it opened.
    m_bindings.push_back({kXmlPrefix, &kXmlNamespace, -1});
    m_boundPrefix.emplace(kXmlPrefix, 0);
}

bool XmlReader::checkCharacters(QByteArrayView utf8) {
    // The quick check decides; the slower search for the exact byte runs only once an error is
    // certain.
    if (!utf8.isValidUtf8()) {
        raiseError(QStringLiteral("Encountered incorrectly encoded content"),
                   XmlCharacters::firstBadUtf8(utf8));
        return false;
    }
    const qsizetype control = XmlCharacters::firstControl(utf8);
    if (control >= 0) {
        raiseError(QStringLiteral("Invalid XML character"), control);
        return false;
    }
    return true;
}

// One element, character data around it only of spaces, and a document type declaration only
// naming an external definition.
bool XmlReader::checkTopLevel() {
    // Needed because parse_fragment makes pugixml accept text, several elements or none at the top
    // level.
    int elements = 0;
    for (pugi::xml_node node = m_document->first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (++elements > 1) {
                // A node's name points just past its '<', so one byte less is where the tag
                // starts.
                raiseError(QStringLiteral("Extra content at end of document"),
                           offsetOf(node.name()) - 1);
                return false;
            }
            break;
        case pugi::node_pcdata: {
            const char* text = node.value();
            for (const char* c = text; *c != 0; ++c) {
                if (!XmlCharacters::isXmlSpace(*c)) {
                    raiseError(QStringLiteral("Extra content at end of document"), offsetOf(c));
                    return false;
                }
            }
            break;
        }
        case pugi::node_cdata:
            raiseError(QStringLiteral("Extra content at end of document"), offsetOf(node.value()));
            return false;
        case pugi::node_doctype:
            // A '[' opens an internal subset, which could declare entities that referenceAt() does
            // not know.
            if (elements > 0 || std::strchr(node.value(), '[') != nullptr) {
                raiseError(QStringLiteral("A document type declaration is not read"),
                           offsetOf(node.value()));
                return false;
            }
            break;
        default:
            break;
        }
    }
    if (elements == 0) {
        raiseError(QStringLiteral("Premature end of document"), m_bytes.size());
        return false;
    }
    return true;
}

qsizetype XmlReader::offsetOf(const char* at) const {
    const char* data = m_bytes.constData();
    // An empty name or value may point at a constant outside the buffer; such an address counts as
    // offset 0.
    if (at < data || at > data + m_bytes.size())
        return 0;
    return at - data;
}

void XmlReader::raiseError(const QString& message, qsizetype offset) {
    m_token = Invalid;
    m_error = message;
    offset = std::clamp<qsizetype>(offset, 0, m_bytes.size());
    const auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    m_line = std::max<qint64>(line - m_lineStarts.begin(), 1);
    const qsizetype lineStart =
        m_line <= qint64(m_lineStarts.size()) ? m_lineStarts[m_line - 1] : 0;
    // Characters as Qt counts them: UTF-16 units. What pugixml wrote over delimiters is ASCII.
    m_column = 0;
    for (qsizetype i = lineStart; i < offset; ++i) {
        const uchar c = uchar(m_bytes.at(i));
        // Continuation bytes do not count, and a first byte of F0 or more stands for a character
        // of two UTF-16 units.
        if ((c & 0xC0) != 0x80)
            m_column += c >= 0xF0 ? 2 : 1;
    }
}

XmlReader::TokenType XmlReader::readNext() {
    if (atEnd())
        return m_token;
    m_textRead = false;
    m_attributesRead = false;
    pugi::xml_node parent;
    pugi::xml_node next;
    // The current token says where to go on: after a start tag down to the first child, otherwise
    // to the next sibling.
    switch (m_token) {
    case NoToken:
        m_token = StartDocument;
        return m_token;
    case StartDocument:
        parent = *m_document;
        next = parent.first_child();
        break;
    case StartElement:
        parent = nodeOf(m_node);
        next = parent.first_child();
        // An element without children still gives an end token; node and name stay as its start
        // tag set them.
        if (!next) {
            m_token = EndElement;
            return m_token;
        }
        break;
    case EndElement:
        // Done when moving past the end tag and not on reaching it, so that namespaceUri() still
        // answers on the EndElement token.
        leaveElement();
        parent = nodeOf(m_node).parent();
        next = nodeOf(m_node).next_sibling();
        break;
    default:
        parent = nodeOf(m_node).parent();
        next = nodeOf(m_node).next_sibling();
        break;
    }
    for (; next; next = next.next_sibling()) {
        if (enter(next.internal_object()))
            return m_token;
        // enter() returns false both for a node to pass over and for an error; only the token
        // tells the two apart.
        if (m_token == Invalid)
            return m_token;
    }
    if (parent.type() == pugi::node_document) {
        m_node = nullptr;
        m_name = {};
        m_token = EndDocument;
        return m_token;
    }
    // No sibling is left, so the parent's end tag comes next. Any child has been taken off m_open
    // by now, which makes its last entry the parent.
    m_node = parent.internal_object();
    m_name = m_open.back().name;
    m_token = EndElement;
    return m_token;
}

bool XmlReader::enter(pugi::xml_node_struct* node) {
    const pugi::xml_node n = nodeOf(node);
    switch (n.type()) {
    case pugi::node_element:
        return startElement(node);
    case pugi::node_pcdata: {
        if (n.parent().type() == pugi::node_document)
            return false; // spaces around the document's element
        const char* text = n.value();
        // Checked before the token is given out, so text() can resolve references without having a
        // way to fail.
        if (!checkReferences(text, qsizetype(std::strlen(text)), text))
            return false;
        m_node = node;
        m_name = {};
        m_token = Characters;
        return true;
    }
    case pugi::node_cdata:
        // References mean nothing in CDATA, so there is none to check and text() leaves each '&'
        // as it is.
        m_node = node;
        m_name = {};
        m_token = Characters;
        return true;
    default:
        return false;
    }
}

namespace {

bool isDeclaration(const char* name) {
    // Takes "xmlns" and "xmlns:a" but not "xmlnsa", which is an ordinary attribute.
    return std::strncmp(name, "xmlns", 5) == 0 && (name[5] == 0 || name[5] == ':');
}

} // namespace

bool XmlReader::startElement(pugi::xml_node_struct* node) {
    const pugi::xml_node element = nodeOf(node);
    const char* qualified = element.name();
    const qsizetype at = offsetOf(qualified) - 1;
    // Keeps the number of bindings from before this element's declarations; leaveElement() goes
    // back to that number.
    Open open{node, nullptr, {}, int(m_bindings.size())};
    m_open.push_back(open);

    // The declarations first: an attribute may use a prefix declared after it.
    m_seen.clear();
    int count = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (++count > kMaxAttributes) {
            raiseError(QStringLiteral("Too many attributes"), at);
            return false;
        }
        const char* name = a.name();
        if (isDeclaration(name)) {
            // Six characters on is the name after "xmlns:"; the default namespace goes under an
            // empty prefix.
            const std::string_view prefix =
                name[5] == 0 ? std::string_view() : std::string_view(name + 6);
            if (!bind(prefix, a.value(), node))
                return false;
        } else {
            m_seen.push_back({name, a.value()});
        }
    }
    // The built-in xml binding is not counted. The rest are the declarations of this element and
    // of those still open around it.
    if (int(m_bindings.size()) - 1 > kMaxNamespaces) {
        raiseError(QStringLiteral("Too many namespace declarations"), at);
        return false;
    }

    // Every attribute once, its prefix declared, its value without a stray '<' or reference.
    for (Seen& seen : m_seen) {
        seen.valueSize = qsizetype(std::strlen(seen.value));
        if (std::memchr(seen.value, '<', std::size_t(seen.valueSize)) != nullptr) {
            raiseError(QStringLiteral("Invalid attribute value"), at);
            return false;
        }
        if (!checkReferences(seen.value, seen.valueSize, qualified - 1))
            return false;
        // Without a colon no URI is looked up, so the attribute belongs to no namespace, even
        // where a default one is in force.
        const char* colon = std::strchr(seen.name, ':');
        seen.local = colon != nullptr ? colon + 1 : seen.name;
        if (colon != nullptr) {
            bool found = false;
            seen.uri = resolve(std::string_view(seen.name, size_t(colon - seen.name)), &found);
            if (!found) {
                raiseError(QStringLiteral("Namespace prefix not declared"), at);
                return false;
            }
        }
    }
    // Declarations are counted too, so a prefix declared twice on one element is caught here,
    // although bind() took both.
    if (count > 1 && !namesDiffer(element)) {
        raiseError(QStringLiteral("Attribute redefined"), at);
        return false;
    }

    const char* colon = std::strchr(qualified, ':');
    const std::string_view prefix = colon != nullptr
                                        ? std::string_view(qualified, size_t(colon - qualified))
                                        : std::string_view();
    bool found = false;
    const QString* uri = resolve(prefix, &found);
    // An element without a prefix may have no default namespace; its URI is then null, which is
    // not an error.
    if (colon != nullptr && !found) {
        raiseError(QStringLiteral("Namespace prefix not declared"), at);
        return false;
    }
    m_open.back().uri = uri;
    m_open.back().name = localName(colon != nullptr ? colon + 1 : qualified);
    m_node = node;
    m_name = m_open.back().name;
    m_token = StartElement;
    return true;
}

bool XmlReader::namesDiffer(const pugi::xml_node& element) {
    QVarLengthArray<const char*, 16> names;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        names.append(a.name());
    const auto byName = [](const char* a, const char* b) {
        return std::strcmp(a, b) < 0;
    };
    // Sorting brings equal names side by side, which spares a wide element the comparison of each
    // name with all the others.
    std::sort(names.begin(), names.end(), byName);
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (std::strcmp(names[i - 1], names[i]) == 0)
            return false;
    }
    return true;
}

void XmlReader::leaveElement() {
    if (m_open.empty())
        return;
    const Open open = m_open.back();
    m_open.pop_back();
    if (int(m_bindings.size()) > open.bindings)
        forgetPrefixes();
    // Taken off from the newest back, so that each prefix ends at its outer binding: if "a" was at
    // 1 and the element bound it again at 3, leaving puts it back to 1.
    while (int(m_bindings.size()) > open.bindings) {
        const Binding& binding = m_bindings.back();
        if (binding.shadowed >= 0)
            m_boundPrefix[binding.prefix] = binding.shadowed;
        else
            m_boundPrefix.erase(binding.prefix);
        m_bindings.pop_back();
    }
}

bool XmlReader::bind(std::string_view prefix, const char* value, pugi::xml_node_struct* at) {
    const QString* uri = nullptr;
    if (*value != 0) {
        uri = intern(value, at);
        if (uri == nullptr)
            return false;
    } else if (!prefix.empty()) {
        raiseError(QStringLiteral("Namespace prefix declared empty"),
                   offsetOf(nodeOf(at).name()) - 1);
        return false;
    }
    // The cache may hold the outer binding of this prefix, or that it had none; either would be
    // wrong from here on.
    forgetPrefixes();
    const auto [found, inserted] = m_boundPrefix.try_emplace(prefix, int(m_bindings.size()));
    const int shadowed = inserted ? -1 : found->second;
    found->second = int(m_bindings.size());
    m_bindings.push_back({prefix, uri, shadowed});
    return true;
}

const QString* XmlReader::resolve(std::string_view prefix, bool* found) const {
    // Most parts use a handful of prefixes, declared once on their root.
    for (const CachedPrefix& cached : m_prefixCache) {
        if (cached.valid && cached.prefix == prefix) {
            *found = cached.found;
            return cached.uri;
        }
    }
    const auto binding = m_boundPrefix.find(prefix);
    *found = binding != m_boundPrefix.end();
    const QString* uri = *found ? m_bindings[size_t(binding->second)].uri : nullptr;
    m_prefixCache[m_nextCached] = {prefix, uri, *found, true};
    // Entries are replaced in turn, the oldest first.
    m_nextCached = (m_nextCached + 1) % m_prefixCache.size();
    return uri;
}

void XmlReader::forgetPrefixes() {
    for (CachedPrefix& cached : m_prefixCache)
        cached.valid = false;
}

const QString* XmlReader::intern(const char* value, pugi::xml_node_struct* at) {
    // The key is the text as written, so each spelling is checked and decoded once. The string
    // sits behind its own pointer, and addresses already given to bindings stay good as the map
    // grows.
    const std::string key(value);
    const auto known = m_uris.find(key);
    if (known != m_uris.end())
        return known->second.get();
    if (!checkReferences(value, qsizetype(key.size()), nodeOf(at).name() - 1))
        return nullptr;
    auto uri = std::make_unique<QString>();
    XmlCharacters::appendDecoded(*uri, value, qsizetype(key.size()), true);
    return m_uris.emplace(key, std::move(uri)).first->second.get();
}

bool XmlReader::checkReferences(const char* text, qsizetype size, const char* at) {
    const char* end = text + size;
    // The next search starts just past this '&'; at the last byte its length is 0 and it finds
    // nothing.
    for (const char* c = static_cast<const char*>(std::memchr(text, '&', size_t(size)));
         c != nullptr; c = static_cast<const char*>(std::memchr(c + 1, '&', size_t(end - c - 1)))) {
        if (XmlCharacters::referenceAt(c, end - c).length == 0) {
            raiseError(QStringLiteral("Entity not declared"), offsetOf(at));
            return false;
        }
    }
    return true;
}

QStringView XmlReader::localName(const char* local) const {
    const std::string_view key(local);
    // Each distinct name is decoded once and then shared by the elements and attributes that bear
    // it.
    const auto [known, inserted] = m_names.try_emplace(key);
    if (inserted)
        XmlCharacters::appendDecoded(known->second, local, qsizetype(key.size()), false);
    return known->second;
}

QStringView XmlReader::namespaceUri() const {
    if ((m_token != StartElement && m_token != EndElement) || m_open.empty() ||
        m_open.back().uri == nullptr)
        return {};
    return *m_open.back().uri;
}

const XmlAttributes& XmlReader::attributes() const {
    // Decoded at the first call for a token; readNext() clears the flag.
    if (m_attributesRead)
        return m_attributes;
    m_attributesRead = true;
    m_attributes.m_list.clear();
    if (m_token != StartElement) {
        m_attributes.m_text = QString();
        return m_attributes;
    }
    qsizetype bytes = 0;
    for (const Seen& seen : m_seen)
        bytes += seen.valueSize;
    QString& text = m_attributes.m_text;
    // If another string still shares this buffer, a new one is begun so that the other keeps its
    // text; otherwise the memory is used again, and views taken at an earlier start tag no longer
    // hold.
    if (text.isDetached())
        text.resize(0);
    else
        text = QString();
    // Decoding never needs more units than bytes. For a&amp;b and cd, 10 are reserved: the string
    // grows to 7, shrinks to 3, then takes 2 more, and is not moved.
    text.reserve(bytes + 1); // the views into it stay where they are
    for (const Seen& seen : m_seen) {
        const qsizetype start = text.size();
        XmlCharacters::appendDecoded(text, seen.value, seen.valueSize, true);
        m_attributes.m_list.append({seen.uri != nullptr ? QStringView(*seen.uri) : QStringView(),
                                    localName(seen.local),
                                    QStringView(text.constData() + start, text.size() - start)});
    }
    return m_attributes;
}

QStringView XmlReader::text() const {
    if (m_token != Characters)
        return {};
    if (!m_textRead) {
        m_textRead = true;
        const pugi::xml_node node = nodeOf(m_node);
        const char* value = node.value();
        // Views returned for an earlier piece of text point into this string and end here.
        m_text.resize(0);
        XmlCharacters::appendDecoded(m_text, value, qsizetype(std::strlen(value)),
                                     node.type() == pugi::node_pcdata);
    }
    return m_text;
}

// Returns false at the end tag of the element around it. A loop over children must therefore read
// or skip each child to its end, or it would go down into the child.
bool XmlReader::readNextStartElement() {
    while (readNext() != Invalid) {
        if (m_token == EndElement || m_token == EndDocument)
            return false;
        if (m_token == StartElement)
            return true;
    }
    return false;
}

void XmlReader::skipCurrentElement() {
    if (m_token != StartElement)
        return;
    // For an element holding one empty child the depth goes 1, 2, 1, 0, which leaves the reader on
    // the matching end tag.
    int depth = 1;
    while (depth > 0 && readNext() != Invalid) {
        if (m_token == EndElement)
            --depth;
        else if (m_token == StartElement)
            ++depth;
        else if (m_token == EndDocument)
            return;
    }
}

QString XmlReader::readElementText(ReadElementTextBehaviour behaviour) {
    QString result;
    if (m_token != StartElement)
        return result;
    // Grows only when child elements are included, so the end tag that brings it to 0 is that of
    // the element itself.
    int depth = 1;
    while (readNext() != Invalid) {
        switch (m_token) {
        case Characters:
            result += text();
            break;
        case EndElement:
            if (--depth == 0)
                return result;
            break;
        case EndDocument:
            return result;
        case StartElement:
            if (behaviour == IncludeChildElements) {
                ++depth;
            } else if (behaviour == SkipChildElements) {
                // This reads the child's end tag too, so depth need not change.
                skipCurrentElement();
            } else {
                // The text gathered so far is still returned; the Invalid token is what shows the
                // failure.
                raiseError(QStringLiteral("Expected character data"),
                           offsetOf(nodeOf(m_node).name()) - 1);
                return result;
            }
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace Quorvandel
