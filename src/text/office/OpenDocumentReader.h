#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Quorvandel {

class TextSink;

// Reads the body of an OpenDocument text (the XML inside an .odt) into a TextSink: paragraphs
// and headings, spans with their automatic and named styles, lists with their items as list
// items, tables, pictures, links and fields by their shown text, tracked changes as accepted.
// Notes and annotations are not text of the body and are left out, and so are list labels, which
// are the lists' and not the text's.
namespace OpenDocumentReader {

// The package parts the reader looks at, already taken out of the zip container.
struct Parts {
    QByteArray content; // content.xml
    QByteArray styles;  // styles.xml; may be empty
    // The bytes of a part of the package by its full name ("Pictures/1000.png"), empty when the
    // package has no such part or refuses to give it. Never called for external links.
    std::function<QByteArray(const QString& partName)> part;
};

struct Result {
    QString error;     // empty on success; otherwise says in the user's words what is broken
    QStringList notes; // what was read only in part (a picture of a kind not shown, ...)
};

// Gives the sink the body's events in TextSink's order and ends with documentEnd. A part that
// is not well-formed XML fails with an error naming it; the sink may then have received events.
// Parts handed over (moved in) are parsed where they are, without a copy.
Result read(Parts parts, TextSink& sink);

} // namespace OpenDocumentReader

} // namespace Quorvandel
