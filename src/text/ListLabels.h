#pragma once

#include "text/TextSink.h"

#include <QString>
#include <QTextFormat>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;
class QTextList;
class QTextListFormat;

namespace Quorvandel {

// The labels of list items ("1.", "а)", "IV.", "•") as the documents the files come from show
// them. A list of a file is a QTextList whose format has the closest style Qt knows, with the
// label's prefix and suffix, and keeps the rest of the label here: its kind (Cyrillic letters,
// which no Qt style has), the first item's number, the bullet text, the level. Qt's own drawing
// shows neither Cyrillic letters nor lists that start at another number than 1, so every item of
// such a list is kept from Qt's drawing and paint() draws the labels instead, the same in the
// editor, the preview and print. A label is never text of its paragraph.
namespace ListLabels {

enum Property {
    KindProperty = QTextFormat::UserProperty + 0x5400, // ListLabel::Kind
    StartProperty,                                     // the number of the list's first item
    BulletProperty,                                    // the label of ListLabel::Bullet
    LevelProperty,                                     // 0 for the outermost level
    HangProperty,          // pixels the label takes before the text's first line
    RepeatLettersProperty, // ListLabel::repeatLetters
    GroupProperty,         // lists of one group are levels and parts of one list of the file
};

// `number` written in the kind's figures; numbers a kind cannot write (0 and less, Roman
// numerals past 3999) are written in decimal.
QString numberText(int kind, int number, bool repeatLetters = false);

// The format of a list whose items are labelled so, the first one with `start`.
QTextListFormat listFormat(const ListLabel& label, int level, int start, int group);
// What listFormat() made of the label, also for a list that Qt or a user made.
ListLabel labelOf(const QTextListFormat& format);
int levelOf(const QTextListFormat& format);
int startOf(const QTextListFormat& format);

// The label shown before the block's text; empty outside lists.
QString labelText(const QTextBlock& block);
// The number of the block's item in its list; 0 outside lists.
int numberOf(const QTextBlock& block);

// Marks the block's format as one whose label paint() draws, not Qt.
void keepFromQtDrawing(QTextBlockFormat& format);
bool isDrawnHere(const QTextBlockFormat& format);

// Draws the labels of the items that Qt does not draw, of every block whose first line lies in
// `clip` (document coordinates; an empty rectangle: everywhere), as the document's layout placed
// them; the painter stands at the document's origin.
void paint(QPainter& painter, const QTextDocument& document, const QRectF& clip);

} // namespace ListLabels

} // namespace Quorvandel
