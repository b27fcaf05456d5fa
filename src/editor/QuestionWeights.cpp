#include "editor/QuestionWeights.h"

#include "text/FormattedLines.h"
#include "text/QuestionFile.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace Quorvandel {

namespace QuestionWeights {

namespace {

QString lineText(const QTextDocument& document, const QuestionFile::DocumentLine& line) {
    const QTextBlock block = document.findBlock(line.start);
    return block.text().mid(line.start - block.position(), line.end - line.start);
}

bool inTable(QTextDocument& document, int position) {
    QTextCursor probe(&document);
    probe.setPosition(position);
    return probe.currentTable() != nullptr;
}

} // namespace

int weightAt(const QTextCursor& cursor) {
    const QTextDocument& document = *cursor.document();
    const QuestionFile::DocumentLine line = QuestionFile::lineAt(document, cursor.position());
    return QuestionFile::weightMark(lineText(document, line), LineKind::Paragraph).weight;
}

int setWeight(QTextCursor& cursor, int weight) {
    if (weight < kMinWeight || weight > kMaxWeight)
        return 0;
    QTextDocument& document = *cursor.document();
    // The lines first, the last one first when written: a change moves the lines after it.
    std::vector<QuestionFile::DocumentLine> lines;
    // A selection that ends at the start of a line does not take that line in.
    const int last = cursor.hasSelection()
                         ? std::max(cursor.selectionStart(), cursor.selectionEnd() - 1)
                         : cursor.position();
    for (int position = cursor.selectionStart();;) {
        const QuestionFile::DocumentLine line = QuestionFile::lineAt(document, position);
        if (lines.empty() || lines.back().start != line.start)
            lines.push_back(line);
        if (line.end >= last || line.end + 1 >= document.characterCount())
            break;
        position = line.end + 1;
    }
    int changed = 0;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QString text = lineText(document, *it);
        if (QuestionFile::isBlank(text) || inTable(document, it->start))
            continue;
        const QuestionFile::WeightMark mark = QuestionFile::weightMark(text, LineKind::Paragraph);
        const bool marked = mark.textEnd < text.size();
        const QString wanted = weight == 1 ? QString() : QStringLiteral(" {%1}").arg(weight);
        if (text.mid(mark.textEnd) == wanted)
            continue;
        if (!marked && weight == 1)
            continue;
        // The text keeps its trailing blanks only where no mark follows them.
        edit.setPosition(it->start + int(marked ? mark.textEnd : text.size()));
        edit.setPosition(it->end, QTextCursor::KeepAnchor);
        edit.insertText(wanted);
        ++changed;
    }
    edit.endEditBlock();
    return changed;
}

int parse(const QString& typed) {
    bool ok = false;
    const int weight = typed.trimmed().toInt(&ok);
    return ok && weight >= kMinWeight && weight <= kMaxWeight ? weight : 0;
}

} // namespace QuestionWeights

} // namespace Quorvandel
