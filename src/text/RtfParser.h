#pragma once

#include "text/RtfFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QStringView>

namespace Quorvandel {

// The RTF tokenizer and interpreter, independent of what is built from it: a sink receives the
// visible text in runs of one format, the pictures and the paragraph ends. The document reader
// builds a QTextDocument from the events; the line counter counts paragraphs from the same events,
// so both always agree on what a file holds.

struct RtfRunFormat {
    QString family; // empty: the document's default font
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // 0 baseline, 1 superscript, 2 subscript
    QColor foreground; // invalid: automatic
    QColor background;
    bool operator==(const RtfRunFormat&) const = default;
};

struct RtfParagraphFormat {
    enum Align { Left, Center, Right, Justify };
    int align = Left;
    int leftIndent = 0; // twips, each measure within RtfFormat::kMaxParagraphTwips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: 0 single; > 0 at least, < 0 exactly; with `lineMultiple` 240ths
    bool lineMultiple = false;
    bool operator==(const RtfParagraphFormat&) const = default;
};

struct RtfPicture {
    RtfFormat::PictureKind kind = RtfFormat::PictureKind::Png;
    bool known = false; // a kind we keep (pictures of other kinds are dropped)
    QByteArray data;
    int mappingMode = 0;
    int nativeWidth = 0; // \picw, \pich
    int nativeHeight = 0;
    int goalWidth = 0; // twips, \picwgoal, \pichgoal
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

class RtfSink {
public:
    virtual ~RtfSink() = default;
    // `generation` changes whenever `format` differs from the one of the previous call.
    virtual void text(QStringView text, const RtfRunFormat& format, quint64 generation) = 0;
    virtual void picture(const RtfPicture& picture, const RtfRunFormat& format) = 0;
    // Ends the current paragraph, whose format is given, and starts the next one.
    virtual void paragraphEnd(const RtfParagraphFormat& format) = 0;
    // The format of the last paragraph, which has no end mark.
    virtual void documentEnd(const RtfParagraphFormat& format) = 0;
};

namespace RtfParser {

// Whether the bytes are RTF: "{" and "\rtf", each after optional white space.
bool hasHeader(QByteArrayView bytes);

// Interprets the whole text after the header check; damaged files are read as far as they make
// sense, never refused. The sink never receives line or paragraph separators, nulls, the object
// replacement character or unpaired surrogates as text.
void parse(QByteArrayView bytes, RtfSink& sink);

} // namespace RtfParser

} // namespace Quorvandel
