#pragma once

#include <QChar>
#include <QString>

class QTextCursor;

namespace Quorvandel {

// The characters the symbol table offers: the codes 0x61 to 0xFF of a font, read as the font
// means them. A Symbol-encoded font (and any font in the symbol character set) stands for Greek
// letters and mathematical signs, which every font shows once they are Unicode characters; the
// bytes of another face are letters of its character set's code page.
namespace SymbolCharacters {

constexpr int kFirstCode = 0x61;
constexpr int kLastCode = 0xFF;
constexpr int kCount = kLastCode - kFirstCode + 1;

// The character sets the table can show a face in.
enum Charset { Ansi = 0, SystemDefault = 1, Symbol = 2 };

// Whether the codes of the face in this character set stand for the Symbol font's characters.
bool showsSymbols(const QString& face, int charset);

// The character the code gives: a Symbol character, else the code's letter in Windows-1252
// (Ansi) or Windows-1251 (the system's default here).
QChar character(int code, const QString& face, int charset);

// Puts the character in place of the cursor's selection, as one step to undo. A Symbol
// character takes the format at the caret (it is written in the document's own face); another
// character gets the face and, when `pointSize` is above 0, the size. Only the inserted
// character changes: the text around it and what is typed next keep their format.
void insert(QTextCursor& cursor, int code, const QString& face, int charset, int pointSize);

} // namespace SymbolCharacters

} // namespace Quorvandel
