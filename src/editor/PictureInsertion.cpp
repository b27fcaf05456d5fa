#include "editor/PictureInsertion.h"

#include "platform/FileIo.h"
#include "platform/UserError.h"
#include "text/DocumentPictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace Quorvandel {

namespace PictureInsertion {

namespace {

struct Kind {
    const char* suffix;
    const char* description;
};

// The kinds every picture dialog of the program has offered, in their order.
constexpr Kind kFirstKinds[] = {
    {"bmp", "Точечные рисунки"},
    {"ico", "Значки"},
    {"emf", "Расширенные метафайлы"},
    {"wmf", "Метафайлы"},
};

QStringList readerSuffixes() {
    QStringList suffixes;
    for (const Kind& kind : kFirstKinds)
        suffixes << QLatin1String(kind.suffix);
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    return suffixes;
}

QString cannotRead(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать рисунок «%1»: %2").arg(shownPath(path), reason);
}

std::optional<DocumentTerms::PictureKind> keptKind(const QString& suffix, const QByteArray& bytes) {
    using K = DocumentTerms::PictureKind;
    if (suffix == QLatin1String("wmf"))
        return K::Wmf;
    if (suffix == QLatin1String("emf"))
        return K::Emf;
    // Other bitmaps are decoded and kept as PNG.
    const std::optional<K> kind = DocumentPictures::kindOfFile(bytes);
    if (kind == K::Png || kind == K::Jpeg)
        return kind;
    return std::nullopt;
}

DocumentPictures::Picture read(const QString& path) {
    QByteArray bytes = FileIo::readAll(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    DocumentPictures::PixelBudget budget;
    if (const auto kind = keptKind(suffix, bytes)) {
        bytes = DocumentPictures::keptBytesOf(*kind, bytes);
        QString error;
        if (auto picture = DocumentPictures::fromKept(*kind, bytes, budget, error))
            return *picture;
        if (error.isEmpty())
            throw UserError(
                QStringLiteral("Метафайл «%1» нарисован линиями и фигурами, а не точечным "
                               "рисунком, и вставить его нельзя. Сохраните рисунок в формате "
                               "BMP или PNG и вставьте его снова")
                    .arg(shownPath(path)));
        throw UserError(cannotRead(path, error));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, suffix.toLatin1());
    const QSize size = reader.size();
    if (size.isValid() && !budget.take(qint64(size.width()) * size.height()))
        throw UserError(
            cannotRead(path, QStringLiteral("в рисунке больше %1 миллионов точек")
                                 .arg(DocumentPictures::PixelBudget::kDocumentPixels / 1'000'000)));
    const QImage image = reader.read();
    if (image.isNull())
        throw UserError(cannotRead(path, reader.errorString()));
    return DocumentPictures::fromImage(image);
}

} // namespace

QString dialogFilter() {
    const QStringList suffixes = readerSuffixes();
    QStringList patterns;
    for (const QString& suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix;
    QStringList parts{QStringLiteral("Все рисунки"), patterns.join(QLatin1Char(';'))};
    for (const QString& suffix : suffixes) {
        QString description = suffix.toUpper();
        for (const Kind& kind : kFirstKinds) {
            if (suffix == QLatin1String(kind.suffix))
                description = QString::fromUtf8(kind.description);
        }
        parts << description << QStringLiteral("*.") + suffix;
    }
    return parts.join(QLatin1Char('|'));
}

void insertFile(QTextCursor& cursor, const QString& path) {
    const DocumentPictures::Picture picture = read(path);
    cursor.insertImage(DocumentPictures::add(*cursor.document(), picture));
}

} // namespace PictureInsertion

} // namespace Quorvandel
