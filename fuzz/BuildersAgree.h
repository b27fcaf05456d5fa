#pragma once

#include "text/FormattedLines.h"
#include "text/QuestionFile.h"
#include "text/TextBuilders.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <cstdlib>

namespace Quorvandel {

// Builds a document, lines and a line count from the same reading and aborts unless they agree:
// the count is the number of lines (a final empty one not counted), and outside tables (which
// lines read a row at a time) each line is the document's block of the same place, whose line
// breaks end questions or not as the line's do.
inline void checkBuildersAgree(const TextBuilders::Reading& read) {
    QTextDocument document;
    TextBuilders::buildDocument(document, read);
    FormattedLines lines;
    TextBuilders::buildLines(lines, read);
    const int last = lines.lineCount() - 1;
    if (TextBuilders::countLines(read) != (lines.lineText(last).isEmpty() ? last : last + 1))
        std::abort();
    if (!document.rootFrame()->childFrames().isEmpty())
        return;
    if (lines.lineCount() != document.blockCount())
        std::abort();
    int line = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), ++line) {
        if (lines.lineText(line) != b.text() ||
            QuestionFile::breaksEndQuestions(b) !=
                QuestionFile::breaksEndQuestions(lines.lineKind(line)))
            std::abort();
    }
}

} // namespace Quorvandel
