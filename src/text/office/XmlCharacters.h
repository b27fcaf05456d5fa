#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Quorvandel {

// The byte-level side of reading XML: which characters XML allows, its references, the checks a
// part passes before it is parsed, and the decoding of checked UTF-8 text into Qt's strings.
namespace XmlCharacters {

bool isXmlSpace(char c);

// The character a reference from its '&' stands for, and its length with the ';'; nothing
// when it is not one of the predefined entities or a character by number.
struct Reference {
    char32_t character = 0;
    qsizetype length = 0;
};
Reference referenceAt(const char* at, qsizetype available);

// Appends UTF-8 text, checked before, resolving its references when `references`.
void appendDecoded(QString& to, const char* text, qsizetype size, bool references);

// Where the first byte that is no UTF-8 is; -1 when all of it is.
qsizetype firstBadUtf8(QByteArrayView bytes);
// Where the first control character XML does not allow is; -1 when there is none.
qsizetype firstControl(QByteArrayView bytes);
// The encoding the XML declaration names; empty when it names none.
QByteArray declaredEncoding(QByteArrayView part);

} // namespace XmlCharacters

} // namespace Quorvandel
