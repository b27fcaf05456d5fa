#pragma once

#include "text/TextSink.h"

#include <QTextFrame>
#include <QTextTable>

class QTextBlockFormat;
class QTextDocument;

namespace Quorvandel {

// What the writers of document files (RTF, Word) take from a document alike.
namespace WrittenParagraphs {

// The paragraph's alignment, indents, spacing and line height in twips as the files keep them:
// the left indent with the block's indent steps, the line height as RTF and Word measure it (a
// proportional one in 240ths of a line, `lineMultiple`; exactly when negative). The list fields
// are left unset.
ParagraphFormat measuresOf(const QTextBlockFormat& format, const QTextDocument& document);

// The frame's blocks and tables in document order; frames of other kinds only group blocks.
template <typename OnBlock, typename OnTable>
void walk(const QTextFrame& frame, OnBlock&& onBlock, OnTable&& onTable) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                onTable(*table);
            else
                walk(*child, onBlock, onTable);
        } else {
            onBlock(it.currentBlock());
        }
    }
}

} // namespace WrittenParagraphs

} // namespace Quorvandel
