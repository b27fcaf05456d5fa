#include "platform/ActionIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace Quorvandel {

namespace ActionIcons {
namespace {

constexpr const char* kTheme = "Adwaita";

// An icon at the sizes tool bars and menus ask for, drawn by `draw(painter, size)`.
template <typename Draw>
QIcon drawn(Draw draw) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// "X" with a small "2" raised or lowered, in the dark grey and blue of the theme's text icons.
QIcon drawIndex(bool raised) {
    return drawn([raised](QPainter& p, int size) {
        QFont big(QStringLiteral("Liberation Sans"));
        big.setPixelSize(size * 3 / 4);
        big.setBold(true);
        p.setFont(big);
        p.setPen(QColor(0x2e, 0x34, 0x36));
        const QRectF letter(0, 0, size * 0.65, size);
        p.drawText(letter, Qt::AlignCenter, QStringLiteral("X"));
        QFont small = big;
        small.setPixelSize(std::max(6, size * 2 / 5));
        p.setFont(small);
        p.setPen(QColor(0x34, 0x65, 0xa4));
        const QRectF index(size * 0.58, raised ? 0 : size * 0.5, size * 0.42, size * 0.5);
        p.drawText(index, Qt::AlignCenter, QStringLiteral("2"));
    });
}

// Two letters on a key cap, in the theme's grey and blue.
QIcon drawKeyCap(const QString& letters) {
    return drawn([&letters](QPainter& p, int size) {
        const QRectF cap(0.5, size * 0.15, size - 1.0, size * 0.7);
        p.setPen(QColor(0x2e, 0x34, 0x36));
        p.setBrush(QColor(0xee, 0xee, 0xec));
        p.drawRoundedRect(cap, size / 8.0, size / 8.0);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(std::max(6, size / 2));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x34, 0x65, 0xa4));
        p.drawText(cap, Qt::AlignCenter, letters);
    });
}

} // namespace

void useInstalledTheme() {
    // Platforms without a desktop theme (the offscreen one, for instance) do not look in the
    // system's icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!paths.contains(dir))
            paths << dir;
    }
    QIcon::setThemeSearchPaths(paths);
    if (!QIcon::themeName().isEmpty() && QIcon::hasThemeIcon(QStringLiteral("document-open")))
        return;
    for (const QString& dir : std::as_const(paths)) {
        if (QFileInfo::exists(QDir(dir).filePath(QLatin1String(kTheme)))) {
            QIcon::setThemeName(QLatin1String(kTheme));
            return;
        }
    }
}

QIcon themed(const QString& name) {
    return QIcon::fromTheme(name);
}

QIcon superscript() {
    static const QIcon icon = drawIndex(true);
    return icon;
}

QIcon subscript() {
    static const QIcon icon = drawIndex(false);
    return icon;
}

QIcon russianLayout() {
    static const QIcon icon = drawKeyCap(QStringLiteral("RU"));
    return icon;
}

QIcon englishLayout() {
    static const QIcon icon = drawKeyCap(QStringLiteral("EN"));
    return icon;
}

} // namespace ActionIcons

} // namespace Quorvandel
