#pragma once

#include "text/TextSink.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace Quorvandel {

// A picture a document links to instead of holding it (a file elsewhere, an address on the web).
// Such a link is never opened: reading a document fetches nothing from outside it. The picture
// shows as a grey box `shownTwips` large (an empty size: a default one), and `notes` says which.
EmbeddedPicture linkedPicture(const QString& target, QSize shownTwips, QStringList& notes);

} // namespace Quorvandel
