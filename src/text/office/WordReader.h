#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Quorvandel {

class TextSink;

// Reads the body of a Word document (WordprocessingML, the XML inside a .docx) into a TextSink:
// paragraphs and runs with their direct and styled formats, tables, pictures, Word's symbol
// characters, hyperlinks and fields by their shown text, tracked changes as accepted, numbered
// and bulleted paragraphs as list items. Footnotes, comments and headers are not text of the
// body and are left out, and so are list labels, which are the lists' and not the text's.
namespace WordReader {

// The package parts the reader looks at, already taken out of the zip container.
struct Parts {
    QByteArray document;      // word/document.xml
    QByteArray styles;        // word/styles.xml; may be empty
    QByteArray numbering;     // word/numbering.xml; may be empty
    QByteArray relationships; // word/_rels/document.xml.rels; may be empty
    // The bytes of a part of the package by its full name ("word/media/image1.png"), empty when
    // the package has no such part or refuses to give it. Never called for external targets.
    std::function<QByteArray(const QString& partName)> part;
};

struct Result {
    QString error;     // empty on success; otherwise says in the user's words what is broken
    QStringList notes; // what was read only in part (a picture of a kind not shown, ...)
};

// Gives the sink the body's events in TextSink's order and ends with documentEnd. A part that
// is not well-formed XML fails with an error naming it; the sink may then have received events
// (callers that must not show half a document record them first). Parts handed over (moved
// in) are parsed where they are, without a copy.
Result read(Parts parts, TextSink& sink);

} // namespace WordReader

} // namespace Quorvandel
