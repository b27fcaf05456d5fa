#pragma once

#include "editor/ParagraphMeasures.h"

#include <Qt>

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

namespace Quorvandel {

class ProjectRecord;

// The paragraph settings of a project, in whole points, with the meaning of ParagraphMeasures;
// the line spacing is the paragraphs' least line height.
struct ParagraphSettings : ParagraphMeasures {
    static ParagraphSettings of(const ProjectRecord& rec);

    // Sets the indents and spacing (ParagraphMeasures::writeTo) with the line height as the
    // least; alignment and every other property stay as they are.
    void applyTo(QTextBlockFormat& format) const;
    // Applies to every paragraph the cursor's selection touches.
    void applyTo(QTextCursor& cursor) const;
};

// Alignment codes: 0 left, 1 centre, 2 right, for the paragraphs the cursor touches; any other code
// leaves them as they are.
void alignParagraphs(QTextCursor& cursor, int code);
// The alignment of a code, or nothing for an unknown code.
bool alignmentForCode(int code, Qt::Alignment& alignment);

// The project's indents and spacing on every paragraph of the document.
void applyParagraphSettings(QTextDocument& document, const ParagraphSettings& settings);

} // namespace Quorvandel
