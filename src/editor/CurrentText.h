#pragma once

#include <QTextCharFormat>
#include <QTextCursor>

namespace Quorvandel {

// The text a character command acts on, over an editor's cursor: the selection when there is
// one; else the word that holds the caret (a letter or digit on each side of it); else the text
// typed next at the caret. Formatting, numbering, page marks and symbol insertion all go through
// it, in the main editor as in the template editor.
class CurrentText {
public:
    // The cursor is the editor's: a caller that changes the typing format sets it back on the
    // editor afterwards, since the typing format travels with the cursor.
    explicit CurrentText(QTextCursor& cursor);

    // What the text looks like: the selection's first character, else the character format at
    // the caret (the typing format where one is set). Family and size not set in the text are
    // the document's defaults, so the result always names a face and a size.
    QTextCharFormat format() const;

    // Merges `change` into the selection, else into the word that holds the caret, else into
    // the typing format. One undo step.
    void merge(const QTextCharFormat& change);

    // The word that holds the caret, as a cursor selecting it; a cursor without selection when
    // the caret stands in no word.
    QTextCursor word() const;

    // The face name the format asks for, as stored in the text (a face the system lacks keeps its
    // name; the font system substitutes only for display).
    static QString familyOf(const QTextCharFormat& format);
    // A change of face that stores the name as it is given.
    static QTextCharFormat familyChange(const QString& family);

private:
    QTextCursor& m_cursor;
};

} // namespace Quorvandel
