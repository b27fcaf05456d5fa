#pragma once

#include "text/office/XmlReader.h"

namespace Quorvandel {

// Walks the element the reader stands on to its end, or to the end of the input when damage cuts
// it short: `start()` for its start tag and every one inside it (true when the element is entered,
// false when `start` has already read past it), `end()` for every end tag of an entered element,
// `text()` for character data.
template <typename Start, typename End, typename Text>
void walkElement(XmlReader& xml, Start start, End end, Text text) {
    int depth = 0;
    if (start())
        ++depth;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case XmlReader::StartElement:
            if (start())
                ++depth;
            break;
        case XmlReader::EndElement:
            --depth;
            end();
            break;
        case XmlReader::Characters:
            text();
            break;
        default:
            break;
        }
    }
}

} // namespace Quorvandel
