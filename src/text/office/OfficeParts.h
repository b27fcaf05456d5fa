#pragma once

#include "text/TextSink.h"
#include "text/office/XmlReader.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorvandel {

// What the Word and OpenDocument readers share about the parts of a package.
namespace OfficeParts {

// The picture a part of the package holds, to be shown `shownTwips` large (an empty size: its
// own). PNG, JPEG and BMP keep their bytes; GIF is kept as PNG; Windows metafiles are kept as
// they are. Anything else, and a part that is missing, shows as a grey box of that size, and
// `notes` says which picture and why.
EmbeddedPicture picture(const QByteArray& bytes, const QString& partName, QSize shownTwips,
                        QStringList& notes);

// A picture a document links to instead of holding it (a file elsewhere, an address on the web).
// Such a link is never opened: reading a document fetches nothing from outside it. The picture
// shows as a grey box `shownTwips` large (an empty size: a default one), and `notes` says which.
EmbeddedPicture linkedPicture(const QString& target, QSize shownTwips, QStringList& notes);

// The message for a part that is not well-formed XML, where the reader stopped.
QString brokenPart(const QString& partName, const XmlReader& xml);

// Lengths: EMU (English metric units, 914400 to the inch) in Word's drawings, and the units an
// OpenDocument attribute may carry ("2.5cm", "0.3in", "12pt", "1mm", "1pc", "96px"), in twips;
// nothing for a length that does not read.
int emuToTwips(qint64 emu);
std::optional<int> lengthToTwips(QStringView length);

} // namespace OfficeParts

} // namespace Quorvandel
