#pragma once

#include <QObject>
#include <QString>

class QTextCursor;

namespace Quorvandel {

// Automatic numbering of question lines while they are typed: once switched on, the line that
// held the caret is number 1, and every line takes the number of its place counted from there (a
// line left empty uses up its number; lines above get 0 or less). Lines are those of the
// question-file format (QuestionFile::lineAt): a manual line break starts one too, except in a
// list item or a table cell. Numbers are plain text at the start of a line: a line's old number
// or bullet (what a run leaves out of a question, see QuestionFile::questionStart) gives way to
// the new one, and nothing else of the line does; a line a list labels leaves the list, so that
// it shows its number alone.
class LineNumbering : public QObject {
    Q_OBJECT

public:
    explicit LineNumbering(QObject* parent = nullptr);

    bool isOn() const { return m_on; }
    // On: the caret's line becomes number 1 and is numbered at once. Off: the text stays.
    void switchOn(QTextCursor& cursor);
    void switchOff();

    // The number prefix: right-aligned to three digits ("  7. ", " 42. ", "123. ").
    static QString prefix(int number);

    // Writes the prefix of the caret's line at its start, over the line's old number; the caret
    // ends after the prefix. One undo step.
    void numberLine(QTextCursor& cursor) const;
    // Breaks the line at the caret (over the selection) and numbers the new line, as Enter does
    // while numbering is on. A `manual` break (Shift+Enter) is a line break inside the paragraph,
    // kept as typed; in a list item or a table cell it goes on with the same question and the
    // new line gets no number. One undo step.
    void breakLine(QTextCursor& cursor, bool manual = false) const;

Q_SIGNALS:
    void switched(bool on);

private:
    bool m_on = false;
    int m_firstLine = 0;
};

} // namespace Quorvandel
