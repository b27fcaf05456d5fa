#include "editor/DocumentEdit.h"

#include "text/ListLabels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace Quorvandel {

DocumentEdit::DocumentEdit(QWidget* parent)
    : QTextEdit(parent) {}

void DocumentEdit::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    // The viewport shows the document from the scroll bars' offsets on, as QTextEdit draws it.
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.translate(-offset);
    ListLabels::paint(painter, *document(), QRectF(event->rect()).translated(offset));
}

} // namespace Quorvandel
