/*
 * Builds a document of numbered tickets in memory, writing from top to bottom through one cursor.
 * The local helper gives each line a block of its own, while a picture is inserted into the block
 * of the question just written.
 */
#include "TicketDocuments.h"

#include "text/DocumentDefaults.h"
#include "text/PageMark.h"

#include <QImage>
#include <QTextCursor>
#include <QUrl>

namespace Quorvandel {

// perPage is a divisor below, so it must not be zero.
std::unique_ptr<QTextDocument> tickets(int count, int perPage, bool pictures) {
    auto document = std::make_unique<QTextDocument>();
    DocumentDefaults::apply(*document);
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // Registered once under this name; each image inserted below refers to it by the same name.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("diagram")), picture);
    QTextCursor cursor(document.get());
    QTextCharFormat plain;
    QTextCharFormat mark;
    mark.setFontPointSize(PageMark::kPointSize);
    const QString question = QStringLiteral(
        "Объясните закон сохранения энергии, приведите примеры из жизни и техники, опишите опыт, "
        "который его подтверждает");
    bool first = true;
    const auto line = [&](const QString& text, const QTextCharFormat& format) {
        if (!first)
            cursor.insertBlock();
        first = false;
        cursor.insertText(text, format);
    };
    for (int t = 1; t <= count; ++t) {
        line(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ N %1").arg(t), plain);
        for (int q = 1; q <= 3; ++q) {
            line(QStringLiteral("  %1. ").arg(q) + question, plain);
            if (pictures && q == 2 && t % 10 == 0) {
                QTextImageFormat image;
                image.setName(QStringLiteral("diagram"));
                cursor.insertImage(image);
            }
        }
        line(QStringLiteral("Преподаватель ____________________"), plain);
        // The last ticket gets a mark even when its page is not full: 5 tickets at 2 a page are
        // marked after tickets 2, 4 and 5.
        if (t % perPage == 0 || t == count) {
            line(PageMark::line(), mark);
            line(QString(), plain);
        }
        line(QString(), plain);
    }
    return document;
}

} // namespace Quorvandel
