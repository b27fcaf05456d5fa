#pragma once

#include "text/DocumentTerms.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>

#include <vector>

namespace Quorvandel {

// What the document readers (RTF, Word, OpenDocument) tell the builders, independent of the file
// format and of what is built: the visible text in runs of one format, the pictures, the paragraph
// ends and the tables. The same events build a QTextDocument for the editor, lines for a run and a
// count of lines, so all three always agree on what a file holds.

struct RunFormat {
    QString family; // empty: the document's default font
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // 0 baseline, 1 superscript, 2 subscript
    QColor foreground; // invalid: automatic
    QColor background;
    bool operator==(const RunFormat&) const = default;
};

// How the items of one level of a list are labelled: "1.", "а)", "IV.", "•".
struct ListLabel {
    enum Kind {
        Bullet, // the label is `bullet`, whatever the item's number
        Decimal,
        DecimalZero, // 01, 02 ... 10
        LowerLatin,
        UpperLatin,
        LowerRoman,
        UpperRoman,
        LowerCyrillic, // а, б, в ... as Russian lists letter their items
        UpperCyrillic,
    };
    int kind = Decimal;
    QString prefix; // before the number, with the numbers of the levels above it ("1." of "1.2)")
    QString suffix; // after it
    QString bullet; // Bullet's label; may be empty
    // Letters past the alphabet's end repeat (aa, bb) as in Word, else count on (aa, ab).
    bool repeatLetters = false;
    int hang = 0; // twips the label takes before the text: the level's hanging indent
    bool operator==(const ListLabel&) const = default;
};

// A paragraph's place in a numbered or bulleted list.
struct ListItem {
    int list = 0;   // the reader's number for the list, 0 outside lists
    int level = 0;  // 0 for the outermost
    int number = 1; // the item's number as the list counts
    ListLabel label;
    bool operator==(const ListItem&) const = default;
};

struct ParagraphFormat {
    enum Align { Left, Center, Right, Justify };
    int align = Left;
    int leftIndent = 0; // twips, each measure within DocumentTerms::kMaxParagraphTwips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // 0 single; > 0 at least, < 0 exactly; with `lineMultiple` 240ths
    bool lineMultiple = false;
    bool listItem = false; // in an item of an automatically numbered or bulleted list
    bool inTable = false;  // in a table cell, of a table the reader gives as rows of text
    // The list whose label the paragraph shows, when the reader knows the list's labels; the
    // label is not text of the paragraph.
    ListItem list;
    bool operator==(const ParagraphFormat&) const = default;
};

struct EmbeddedPicture {
    DocumentTerms::PictureKind kind = DocumentTerms::PictureKind::Png;
    bool known = false; // bytes of `kind` to keep; otherwise a grey box of the goal size is shown
    QByteArray data;
    int mappingMode = 0;
    int nativeWidth = 0; // pixels, or 1/100 mm for metafiles
    int nativeHeight = 0;
    int goalWidth = 0; // twips: the size the picture is shown at
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// The widest table a document shows: a grid wider than this is damage or an attack (Qt's table
// layout takes minutes over a few hundred columns), and cells beyond its last column join that
// column.
inline constexpr int kMaxTableColumns = 64;

// How a table cell lies in the table's grid.
struct CellSpan {
    int columns = 1;             // grid columns the cell covers
    bool continuesAbove = false; // the cell is the lower part of a cell merged down the rows
};

// Event order. Text, pictures and paragraph ends come in document order. A table comes after the
// paragraph before it has been ended: tableStart, then each row's cells, each holding paragraphs
// ended by paragraphEnd but its last one, which cellEnd ends (an empty cell is just cellEnd), then
// rowEnd after each row, and tableEnd. Tables are not nested; a reader flattens a table inside a
// cell into that cell's paragraphs. A builder accepts any order without fault.
class TextSink {
public:
    virtual ~TextSink() = default;
    // `generation` changes whenever `format` differs from the one of the previous call.
    virtual void text(QStringView text, const RunFormat& format, quint64 generation) = 0;
    virtual void picture(const EmbeddedPicture& picture, const RunFormat& format) = 0;
    // Ends the current paragraph, whose format is given, and starts the next one.
    virtual void paragraphEnd(const ParagraphFormat& format) = 0;
    // The format of the last paragraph, which has no end mark.
    virtual void documentEnd(const ParagraphFormat& format) = 0;

    // `columnWidths` in twips, one per grid column; may be empty when the file gives none.
    virtual void tableStart(const std::vector<int>& columnWidths) = 0;
    virtual void cellEnd(const ParagraphFormat& format, CellSpan span) = 0;
    virtual void rowEnd() = 0;
    virtual void tableEnd() = 0;
};

} // namespace Quorvandel
