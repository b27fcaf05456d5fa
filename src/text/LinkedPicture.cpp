#include "text/LinkedPicture.h"

namespace Quorvandel {

EmbeddedPicture linkedPicture(const QString& target, QSize shownTwips, QStringList& notes) {
    EmbeddedPicture picture;
    if (shownTwips.width() > 0 && shownTwips.height() > 0) {
        picture.goalWidth = shownTwips.width();
        picture.goalHeight = shownTwips.height();
    }
    notes << QStringLiteral("Рисунок «%1» хранится вне документа, и программа его не открывает: "
                            "вместо него серая рамка.")
                 .arg(target);
    return picture;
}

} // namespace Quorvandel
