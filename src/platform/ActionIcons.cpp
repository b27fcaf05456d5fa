#include "platform/ActionIcons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>

namespace Quorvandel {

namespace ActionIcons {
namespace {

constexpr const char* kTheme = "Adwaita";
// The theme's text grey and its blue.
const QColor kDark(0x2e, 0x34, 0x36);
const QColor kBlue(0x34, 0x65, 0xa4);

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
        p.setPen(kDark);
        const QRectF letter(0, 0, size * 0.65, size);
        p.drawText(letter, Qt::AlignCenter, QStringLiteral("X"));
        QFont small = big;
        small.setPixelSize(std::max(6, size * 2 / 5));
        p.setFont(small);
        p.setPen(kBlue);
        const QRectF index(size * 0.58, raised ? 0 : size * 0.5, size * 0.42, size * 0.5);
        p.drawText(index, Qt::AlignCenter, QStringLiteral("2"));
    });
}

// Two letters on a key cap, in the theme's grey and blue.
QIcon drawKeyCap(const QString& letters) {
    return drawn([&letters](QPainter& p, int size) {
        const QRectF cap(0.5, size * 0.15, size - 1.0, size * 0.7);
        p.setPen(kDark);
        p.setBrush(QColor(0xee, 0xee, 0xec));
        p.drawRoundedRect(cap, size / 8.0, size / 8.0);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(std::max(6, size / 2));
        font.setBold(true);
        p.setFont(font);
        p.setPen(kBlue);
        p.drawText(cap, Qt::AlignCenter, letters);
    });
}

// One sign in the theme's dark grey: a letter of the Russian formatting buttons (Ж, К, Ч) or a
// symbol.
struct Sign {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

QIcon drawSign(const Sign& sign) {
    return drawn([&sign](QPainter& p, int size) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(6, size * 3 / 4));
        font.setBold(sign.bold);
        font.setItalic(sign.italic);
        font.setUnderline(sign.underline);
        p.setFont(font);
        p.setPen(kDark);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, sign.text);
    });
}

// Four lines of text set left, centred or right.
QIcon drawAlignment(Qt::Alignment alignment) {
    return drawn([alignment](QPainter& p, int size) {
        p.setPen(QPen(kDark, std::max(1.0, size / 12.0)));
        const double lengths[] = {1.0, 0.6, 0.85, 0.5};
        for (int i = 0; i < 4; ++i) {
            const double width = (size - 2) * lengths[i];
            double left = 1;
            if (alignment & Qt::AlignHCenter)
                left = (size - width) / 2;
            else if (alignment & Qt::AlignRight)
                left = size - 1 - width;
            const double y = size * (0.2 + 0.2 * i);
            p.drawLine(QPointF(left, y), QPointF(left + width, y));
        }
    });
}

// A printer, with a magnifier over its sheet for the preview.
QIcon drawPrinter(bool preview) {
    return drawn([preview](QPainter& p, int size) {
        const double u = size / 16.0;
        p.setPen(QPen(kDark, u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 6 * u));
        p.setBrush(QColor(0xba, 0xbd, 0xb6));
        p.drawRoundedRect(QRectF(1 * u, 6 * u, 14 * u, 6 * u), u, u);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 10 * u, 8 * u, 4.5 * u));
        if (preview) {
            p.setPen(QPen(kBlue, 1.5 * u));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(9 * u, 10 * u), 3 * u, 3 * u);
            p.drawLine(QPointF(11.2 * u, 12.2 * u), QPointF(14.5 * u, 15.5 * u));
        }
    });
}

QIcon drawMagnifier() {
    return drawn([](QPainter& p, int size) {
        const double u = size / 16.0;
        p.setPen(QPen(kDark, 1.5 * u));
        p.setBrush(QColor(0xee, 0xee, 0xec));
        p.drawEllipse(QPointF(6.5 * u, 6.5 * u), 4.5 * u, 4.5 * u);
        p.setPen(QPen(kDark, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10 * u, 10 * u), QPointF(14.5 * u, 14.5 * u));
    });
}

QIcon standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

QIcon drawnFor(const QString& name) {
    static const QHash<QString, Sign> signs{
        {QStringLiteral("format-text-bold"), {QStringLiteral("Ж"), true}},
        {QStringLiteral("format-text-italic"), {QStringLiteral("К"), false, true}},
        {QStringLiteral("format-text-underline"), {QStringLiteral("Ч"), false, false, true}},
        {QStringLiteral("preferences-desktop-font"), {QStringLiteral("Аа")}},
        {QStringLiteral("format-indent-more"), {QStringLiteral("¶")}},
        {QStringLiteral("document-new"), {QStringLiteral("¶")}},
        {QStringLiteral("list-add"), {QStringLiteral("+"), true}},
        {QStringLiteral("list-remove"), {QStringLiteral("−"), true}},
        {QStringLiteral("zoom-in"), {QStringLiteral("⊕")}},
        {QStringLiteral("zoom-out"), {QStringLiteral("⊖")}},
        {QStringLiteral("zoom-original"), {QStringLiteral("1:1")}},
        {QStringLiteral("zoom-fit-best"), {QStringLiteral("↔")}},
        {QStringLiteral("accessories-calculator"), {QStringLiteral("±"), true}},
        {QStringLiteral("accessories-character-map"), {QStringLiteral("Ω")}},
        {QStringLiteral("insert-image"), {QStringLiteral("▣")}},
        {QStringLiteral("view-sort-ascending"), {QStringLiteral("1."), true}},
        {QStringLiteral("view-sort-descending"), {QStringLiteral("1."), false, true}},
        {QStringLiteral("edit-select-all"), {QStringLiteral("▭")}},
    };
    if (const auto sign = signs.constFind(name); sign != signs.cend())
        return drawSign(*sign);
    if (name == u"format-text-superscript")
        return drawIndex(true);
    if (name == u"format-text-subscript")
        return drawIndex(false);
    if (name == u"format-justify-left")
        return drawAlignment(Qt::AlignLeft);
    if (name == u"format-justify-center")
        return drawAlignment(Qt::AlignHCenter);
    if (name == u"format-justify-right")
        return drawAlignment(Qt::AlignRight);
    if (name == u"document-print" || name == u"printer")
        return drawPrinter(false);
    if (name == u"document-print-preview")
        return drawPrinter(true);
    if (name == u"edit-find" || name == u"edit-find-replace")
        return drawMagnifier();
    if (name == u"input-keyboard")
        return drawKeyCap(QStringLiteral("⌨"));
    return {};
}

QIcon styleFor(const QString& name) {
    static const QHash<QString, QStyle::StandardPixmap> pixmaps{
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("document-open-recent"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("document-revert"), QStyle::SP_BrowserReload},
        {QStringLiteral("document-properties"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("window-close"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("application-exit"), QStyle::SP_TitleBarCloseButton},
        {QStringLiteral("system-run"), QStyle::SP_MediaPlay},
        {QStringLiteral("x-office-spreadsheet"), QStyle::SP_FileDialogListView},
        {QStringLiteral("accessories-text-editor"), QStyle::SP_FileIcon},
        {QStringLiteral("go-up"), QStyle::SP_ArrowUp},
        {QStringLiteral("go-down"), QStyle::SP_ArrowDown},
        {QStringLiteral("go-next"), QStyle::SP_ArrowRight},
        {QStringLiteral("go-previous"), QStyle::SP_ArrowLeft},
        {QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("go-last"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("go-home"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("view-fullscreen"), QStyle::SP_TitleBarMaxButton},
        {QStringLiteral("view-restore"), QStyle::SP_TitleBarNormalButton},
        {QStringLiteral("edit-undo"), QStyle::SP_ArrowBack},
        {QStringLiteral("edit-redo"), QStyle::SP_ArrowForward},
        {QStringLiteral("edit-delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("help-about"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton},
        {QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton},
    };
    const auto pixmap = pixmaps.constFind(name);
    return pixmap == pixmaps.cend() ? QIcon() : standard(*pixmap);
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
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return ownPicture(name);
}

QIcon ownPicture(const QString& name) {
    // Drawn once; the style's own pictures follow the style.
    static QHash<QString, QIcon> drawings;
    if (const auto known = drawings.constFind(name); known != drawings.cend())
        return *known;
    const QIcon picture = drawnFor(name);
    if (!picture.isNull()) {
        drawings.insert(name, picture);
        return picture;
    }
    return styleFor(name);
}

QIcon systemLayout() {
    return themed(QStringLiteral("input-keyboard"));
}

QIcon russianLayout() {
    static const QIcon icon = drawKeyCap(QStringLiteral("RU"));
    return icon;
}

QIcon questionWeight() {
    static const QIcon icon = drawKeyCap(QStringLiteral("{N}"));
    return icon;
}

QIcon englishLayout() {
    static const QIcon icon = drawKeyCap(QStringLiteral("EN"));
    return icon;
}

} // namespace ActionIcons

} // namespace Quorvandel
