/*
 * A single-selection list that draws each row in two columns, splitting its text at the first tab.
 * The delegate asks the list for the tab stop at every paint, so moving the column needs only a
 * repaint, not new item texts.
 */
#include "project/ProjectListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace Quorvandel {

namespace {

class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(ProjectListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text emptied, the style draws just the row's background and selection; the two
        // parts of the text are drawn by hand on top.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QRect area = opt.rect.adjusted(3, 0, -2, 0);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        painter->drawText(area, flags, tab < 0 ? text : text.left(tab));
        if (tab >= 0) {
            // The tab stop counts from the text's left margin of 3 pixels: at 100, the second part
            // starts 103 pixels into the row.
            const QRect after = area.adjusted(m_list->tabStop(), 0, 0, 0);
            painter->drawText(after, flags, text.mid(tab + 1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Each row is 19 pixels high whatever the font, which agrees with the uniform item sizes
        // set in the list's constructor.
        size.setHeight(19);
        return size;
    }

private:
    ProjectListBox* m_list;
};

} // namespace

ProjectListBox::ProjectListBox(QWidget* parent)
    : QListWidget(parent) {
    // setItemDelegate does not take ownership; the delegate is freed because the list is its
    // parent.
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void ProjectListBox::setTabStop(int pixels) {
    m_tabStop = pixels;
    viewport()->update();
}

} // namespace Quorvandel
