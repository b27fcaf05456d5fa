#pragma once

#include <QStringView>

namespace Quorvandel {

// The XML namespaces of an OpenDocument file. Writers choose their own prefixes, so elements
// and attributes are known by namespace and local name, compared without copying.
namespace OpenDocumentNames {

enum class Space { Other, Office, Style, Text, Table, Draw, Fo, Svg, XLink };

inline constexpr QLatin1StringView kOffice =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
inline constexpr QLatin1StringView kStyle =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
inline constexpr QLatin1StringView kText =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline constexpr QLatin1StringView kTable =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
inline constexpr QLatin1StringView kDraw =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline constexpr QLatin1StringView kFo =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
inline constexpr QLatin1StringView kSvg =
    QLatin1StringView("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
inline constexpr QLatin1StringView kXLink = QLatin1StringView("http://www.w3.org/1999/xlink");

inline Space spaceOf(QStringView uri) {
    static constexpr struct {
        QLatin1StringView uri;
        Space space;
    } kSpaces[] = {
        {kText, Space::Text},   {kOffice, Space::Office}, {kStyle, Space::Style},
        {kTable, Space::Table}, {kDraw, Space::Draw},     {kFo, Space::Fo},
        {kSvg, Space::Svg},     {kXLink, Space::XLink},
    };
    for (const auto& known : kSpaces) {
        if (uri == known.uri)
            return known.space;
    }
    return Space::Other;
}

// The element the reader stands on (a start or an end), by namespace and local name.
struct Element {
    Space space;
    QStringView name;
    bool is(Space s, QStringView n) const { return space == s && name == n; }
};

// Of this program's XmlReader, or of Qt's where the program rewrites what Qt wrote.
template <typename Reader>
Element elementOf(const Reader& xml) {
    return {spaceOf(xml.namespaceUri()), xml.name()};
}

} // namespace OpenDocumentNames

} // namespace Quorvandel
