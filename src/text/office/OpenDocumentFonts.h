#pragma once

#include "text/office/PackageParts.h"

#include <QByteArray>
#include <QFont>
#include <QStringList>

#include <memory>
#include <vector>

class QTextDocument;

namespace Quorvandel {

// What Qt's OpenDocument writer needs to keep a document's fonts. It names a face only where a
// format carries it in Qt 5's single-family property (otherwise every face is written "Sans"),
// writes a weight in Qt 5's scale, and writes no styles.xml, so that text without a format of its
// own (an empty line) takes the reading program's default font.
namespace OpenDocumentFonts {

// A copy of the document whose every piece of text names its face and size (the document's
// default font's where the text sets none) as the writer reads them, with its weight in the
// writer's scale.
std::unique_ptr<QTextDocument> spelledOut(const QTextDocument& document);

// The faces the text of the document uses, its default font's first.
QStringList facesOf(const QTextDocument& document);

// Adds to the parts of the package the writer made a styles.xml that declares the faces and
// gives the default paragraph style the document's default font.
void addDefaultStyle(std::vector<PackagePart>& parts, const QFont& defaultFont,
                     const QStringList& faces);

} // namespace OpenDocumentFonts

} // namespace Quorvandel
