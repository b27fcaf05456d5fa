#include "project/ProjectListView.h"

#include "project/ProjectModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Quorvandel {

namespace {

class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(ProjectListView* list)
        : QStyledItemDelegate(list)
        , m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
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
            const QRect after = area.adjusted(m_list->tabStop(), 0, 0, 0);
            painter->drawText(after, flags, text.mid(tab + 1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(19);
        return size;
    }

private:
    ProjectListView* m_list;
};

} // namespace

ProjectListView::ProjectListView(QWidget* parent)
    : QListView(parent) {
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void ProjectListView::setProject(ProjectModel* project) {
    m_project = project;
    setModel(project);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProjectListView::selectionChangedByUser);
    connect(project, &ProjectModel::currentRowChanged, this, &ProjectListView::showCurrentRow);
    connect(project, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { makeRoomForNames(first, last); });
    connect(project, &QAbstractItemModel::modelReset, this,
            [this] { makeRoomForNames(0, m_project->rowCount() - 1); });
    // A moved entry keeps its selection in the model; the view follows it there.
    connect(project, &QAbstractItemModel::rowsMoved, this,
            [this] { showCurrentRow(m_project->currentRow()); });
}

void ProjectListView::setTabStop(int pixels) {
    m_tabStop = pixels;
    viewport()->update();
}

void ProjectListView::makeRoomForNames(int first, int last) {
    // The tab stop grows by a little for every name wider than it, measured in the window's font.
    const QFontMetrics metrics = window()->fontMetrics();
    for (int row = first; row <= last; ++row) {
        const QString name = m_project->index(row).data(ProjectModel::NameRole).toString();
        if (metrics.horizontalAdvance(name) > m_tabStop)
            setTabStop(m_tabStop + 5);
    }
}

void ProjectListView::showCurrentRow(int row) {
    m_followingModel = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_project->index(row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    m_followingModel = false;
    viewport()->update();
}

void ProjectListView::mousePressEvent(QMouseEvent* event) {
    const UserInput input(m_userInput);
    const QModelIndexList before = selectionModel()->selectedRows();
    QListView::mousePressEvent(event);
    // A click on the highlighted entry changes no selection, yet it is a pick: when the editor
    // holds another document (the entry's file could not be shown), the file is shown again.
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid() && before == QModelIndexList{hit} && selectionModel()->isSelected(hit))
        Q_EMIT filePicked(hit.row());
}

void ProjectListView::mouseMoveEvent(QMouseEvent* event) {
    const UserInput input(m_userInput);
    QListView::mouseMoveEvent(event);
}

void ProjectListView::keyPressEvent(QKeyEvent* event) {
    const UserInput input(m_userInput);
    QListView::keyPressEvent(event);
}

void ProjectListView::selectionChangedByUser() {
    // The view also moves the selection by itself (when rows go or the model is reset); only
    // what the user did is a pick.
    if (!m_userInput || m_followingModel)
        return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    Q_EMIT filePicked(selected.isEmpty() ? -1 : selected.constFirst().row());
}

} // namespace Quorvandel
