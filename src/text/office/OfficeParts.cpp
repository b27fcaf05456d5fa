/*
 * Turns the bytes or the link of a document's picture into an EmbeddedPicture, words the message
 * for unreadable XML and converts lengths to twips. Both picture functions start from an empty
 * picture with the wanted size; it is marked as known only once its kind is recognised, and
 * otherwise goes back without data while a note is added for the user.
 */
#include "text/office/OfficeParts.h"

#include "platform/UserError.h"
#include "text/DocumentPictures.h"
#include "text/office/XmlReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace Quorvandel {

namespace OfficeParts {
namespace {

using Kind = DocumentTerms::PictureKind;

// A GIF is decoded and kept as PNG, which RTF can hold; one larger than a document's whole
// picture budget is not decoded at all.
QByteArray gifAsPng(const QByteArray& bytes) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in, "GIF");
    const QSize size = reader.size();
    // The size is asked for before the pixels are decoded, and multiplied in 64 bits so that large
    // sides cannot overflow an int. The empty result here and below tells picture() that the GIF
    // cannot be shown.
    if (!size.isValid() ||
        qint64(size.width()) * size.height() > DocumentPictures::PixelBudget::kDocumentPixels)
        return {};
    // One call to read() takes one image, so an animated GIF keeps its first frame only.
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// A picture with nothing in it yet, to be shown `shownTwips` large (an empty size: its own).
EmbeddedPicture shownAt(QSize shownTwips) {
    EmbeddedPicture picture;
    if (shownTwips.width() > 0 && shownTwips.height() > 0) {
        picture.goalWidth = shownTwips.width();
        picture.goalHeight = shownTwips.height();
    }
    return picture;
}

} // namespace

EmbeddedPicture picture(const QByteArray& bytes, const QString& partName, QSize shownTwips,
                        QStringList& notes) {
    EmbeddedPicture picture = shownAt(shownTwips);
    QByteArray data = bytes;
    std::optional<Kind> kind = DocumentPictures::kindOfFile(data);
    // A GIF that is converted goes on as PNG; one that is not leaves `kind` unset and gets the
    // note below.
    if (!kind && data.startsWith("GIF8")) {
        data = gifAsPng(data);
        if (!data.isEmpty())
            kind = Kind::Png;
    }
    if (!kind) {
        // The test is on `bytes`, not `data`: a GIF that failed to convert has emptied `data`, yet
        // its part was found in the document.
        notes << (bytes.isEmpty()
                      ? QStringLiteral(
                            "Рисунок «%1» не найден в документе: вместо него серая рамка.")
                      : QStringLiteral("Рисунок «%1» не показан: программа показывает рисунки PNG, "
                                       "JPEG, GIF и BMP. Вместо него серая рамка."))
                     .arg(shownPath(partName));
        return picture;
    }
    picture.kind = *kind;
    picture.known = true;
    picture.data = DocumentPictures::keptBytesOf(*kind, data);
    return picture;
}

EmbeddedPicture linkedPicture(const QString& target, QSize shownTwips, QStringList& notes) {
    EmbeddedPicture picture = shownAt(shownTwips);
    // A link may be as long as the file makes it; the note quotes enough to recognise it.
    constexpr qsizetype kShown = 200;
    notes << QStringLiteral("Рисунок «%1» хранится вне документа, и программа его не открывает: "
                            "вместо него серая рамка.")
                 .arg(shownPath(target.size() > kShown ? target.left(kShown) + u'…' : target));
    return picture;
}

QString brokenPart(const QString& partName, const XmlReader& xml) {
    return QStringLiteral("Документ повреждён: часть «%1» не читается (строка %2, знак %3).")
        .arg(shownPath(partName))
        .arg(xml.lineNumber())
        .arg(xml.columnNumber());
}

// The divisor is 914400 / 1440 = 635, so 360000 EMU, one centimetre, come to about 566.9 twips
// before rounding.
int emuToTwips(qint64 emu) {
    // 914400 EMU and 1440 twips to the inch
    return DocumentTerms::saturatingRound(double(emu) / 635.0);
}

std::optional<int> lengthToTwips(QStringView length) {
    length = length.trimmed();
    struct Unit {
        QStringView name;
        double twips;
    };
    // Twips in one of each unit, at 1440 to the inch: a point is 1440 / 72 = 20, a pica 12 points
    // = 240, and a pixel 1440 / 96 = 15.
    static constexpr Unit kUnits[] = {
        {u"cm", 1440 / 2.54}, {u"mm", 144 / 2.54}, {u"in", 1440},
        {u"pt", 20},          {u"pc", 240},        {u"px", 15},
    };
    for (const Unit& unit : kUnits) {
        if (!length.endsWith(unit.name))
            continue;
        bool ok = false;
        // The unit is cut off and the rest must be a number: "2.5cm" gives 2.5 * 1440 / 2.54,
        // about 1417.3. A bare number or a percentage matches no unit and gives nothing, and a
        // negative length is passed on with its sign.
        const double value = length.chopped(unit.name.size()).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return DocumentTerms::saturatingRound(value * unit.twips);
    }
    return std::nullopt;
}

} // namespace OfficeParts

} // namespace Quorvandel
