/*
 * Turns a font's code into a Unicode character and inserts it at a text cursor. character() and
 * insert() both ask showsSymbols(), so a code read as a symbol is also one inserted without the
 * face and size.
 */
#include "editor/SymbolCharacters.h"

#include "editor/CurrentText.h"
#include "text/SymbolTable.h"
#include "text/plain/CodePages.h"

#include <QTextCursor>

namespace Quorvandel {

namespace SymbolCharacters {

bool showsSymbols(const QString& face, int charset) {
    return charset == Symbol || SymbolTable::isSymbolEncoded(face, charset);
}

QChar character(int code, const QString& face, int charset) {
    const auto byte = static_cast<unsigned char>(code);
    if (showsSymbols(face, charset))
        return QChar(SymbolTable::toUnicode(byte));
    CodePages::ByteDecoder decoder;
    // Code 0xE0 is à in Windows-1252 but the Cyrillic а in Windows-1251.
    decoder.setCodePage(charset == SystemDefault ? 1251 : 1252);
    return QChar(decoder.decodeSingle(byte));
}

void insert(QTextCursor& cursor, int code, const QString& face, int charset, int pointSize) {
    const QTextCharFormat atCaret = cursor.charFormat();
    QTextCharFormat format = atCaret;
    if (!showsSymbols(face, charset)) {
        format.merge(CurrentText::familyChange(face));
        if (pointSize > 0)
            format.setFontPointSize(pointSize);
    }
    cursor.beginEditBlock();
    cursor.insertText(QString(character(code, face, charset)), format);
    cursor.endEditBlock();
    // After insertText() the cursor would go on in the new character's format, so the format read
    // before it is put back.
    cursor.setCharFormat(atCaret);
}

} // namespace SymbolCharacters

} // namespace Quorvandel
