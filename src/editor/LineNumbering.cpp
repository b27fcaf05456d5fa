#include "editor/LineNumbering.h"

#include "text/QuestionFile.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace Quorvandel {

LineNumbering::LineNumbering(QObject* parent)
    : QObject(parent) {}

QString LineNumbering::prefix(int number) {
    // Two blanks up to 9 (also before 0 and the negative numbers of lines above the first).
    const int blanks = number <= 9 ? 2 : number <= 99 ? 1 : 0;
    return QString(blanks, QLatin1Char(' ')) + QString::number(number) + QStringLiteral(". ");
}

void LineNumbering::switchOn(QTextCursor& cursor) {
    m_firstLine = QuestionFile::lineAt(*cursor.document(), cursor.position()).number;
    if (!m_on) {
        m_on = true;
        Q_EMIT switched(true);
    }
    numberLine(cursor);
}

void LineNumbering::switchOff() {
    if (!m_on)
        return;
    m_on = false;
    Q_EMIT switched(false);
}

void LineNumbering::numberLine(QTextCursor& cursor) const {
    const QTextBlock block = cursor.block();
    const QuestionFile::DocumentLine line =
        QuestionFile::lineAt(*cursor.document(), cursor.position());
    const QString text = block.text().mid(line.start - block.position(), line.end - line.start);
    const int number = line.number - m_firstLine + 1;
    cursor.beginEditBlock();
    // A line that a list labels takes the number instead of its label.
    if (QTextList* list = block.textList())
        list->remove(block);
    // The prefix takes the look of the line's first character (a new line's typing format).
    QTextCharFormat look = cursor.charFormat();
    if (line.end > line.start) {
        cursor.setPosition(line.start + 1);
        look = cursor.charFormat();
    }
    cursor.setPosition(line.start);
    cursor.setPosition(line.start + QuestionFile::questionStart(text), QTextCursor::KeepAnchor);
    cursor.insertText(prefix(number), look);
    cursor.endEditBlock();
}

void LineNumbering::breakLine(QTextCursor& cursor, bool manual) const {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (!manual)
        cursor.insertBlock();
    else
        cursor.insertText(QString(QChar(QChar::LineSeparator)));
    if (!manual || QuestionFile::breaksEndQuestions(cursor.block()))
        numberLine(cursor);
    cursor.endEditBlock();
}

} // namespace Quorvandel
