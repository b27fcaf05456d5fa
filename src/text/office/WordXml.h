#pragma once

#include "text/office/XmlReader.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace Quorvandel {

// The vocabularies of WordprocessingML that the Word reader tells apart. Writers choose their own
// prefixes, so elements are known by their namespace URI (transitional or strict) and local name.
namespace WordXml {

enum class Ns {
    Other,
    Main,          // w: the text, its formats, tables, styles
    Relationships, // r: references to other parts (r:embed, r:id)
    Drawing,       // wp: a drawing's place in the text (wp:inline, wp:anchor, wp:extent)
    DrawingMain,   // a: DrawingML (a:blip)
    Vml,           // v: the older drawings (v:shape, v:imagedata, v:textbox)
    Compatibility, // mc: alternate content for readers of different versions
    Math,          // m: Office Math
    WordShape,     // wps: a shape with text (wps:txbx)
    Package,       // the relationships part's own vocabulary
};

Ns namespaceOf(QStringView uri);

// The value of an attribute of a vocabulary by its local name; empty when there is none. Attributes
// of the main vocabulary are also taken without a namespace, as some writers leave it out.
QStringView attribute(const XmlAttributes& attributes, Ns ns, QStringView name);
inline QStringView mainAttribute(const XmlAttributes& attributes, QStringView name) {
    return attribute(attributes, Ns::Main, name);
}

// An on/off property (w:b, w:vanish ...): on without a value or with "1", "true", "on".
bool isOn(const XmlAttributes& attributes);

// A decimal attribute; nothing when it does not read.
std::optional<qint64> number(QStringView value);
// A length in twips: a plain number is in twips, a number with a unit ("2.5cm", "12pt") is
// converted, as strict files may write it.
std::optional<qint64> twips(QStringView value);

} // namespace WordXml

} // namespace Quorvandel
