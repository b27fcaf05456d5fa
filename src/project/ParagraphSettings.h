#pragma once

#include <Qt>

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

namespace Quorvandel {

class ProjectRecord;

// The paragraph settings of a project, in whole points, with the meaning of the rich-text
// paragraph format the project files were made for: the first-line indent is the distance of a
// paragraph's first line from the left margin, the left indent is the distance of its following
// lines from its first line, the right indent the distance from the right margin.
struct ParagraphSettings {
    int firstIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // the paragraph's line height ("at least")

    // The largest measure a paragraph takes (22 inches, what an RTF file keeps), in points.
    static constexpr int kMaxPoints = 1584;

    static ParagraphSettings of(const ProjectRecord& rec);

    // Sets the indents and spacing; alignment and every other property stay as they are. Each
    // measure is taken within 1584 points (22 inches), spacing from 0.
    void applyTo(QTextBlockFormat& format) const;
    // Applies to every paragraph the cursor's selection touches.
    void applyTo(QTextCursor& cursor) const;
};

// Lengths of a QTextDocument are in device-independent pixels of 1/96 inch.
qreal pointsToLength(qreal points);

// Alignment codes: 0 left, 1 centre, 2 right, for the paragraphs the cursor touches; any other code
// leaves them as they are.
void alignParagraphs(QTextCursor& cursor, int code);
// The alignment of a code, or nothing for an unknown code.
bool alignmentForCode(int code, Qt::Alignment& alignment);

// The project's indents and spacing on every paragraph of the document.
void applyParagraphSettings(QTextDocument& document, const ParagraphSettings& settings);

} // namespace Quorvandel
