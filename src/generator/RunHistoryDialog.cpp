/*
 * Lets the user tick, name and pick past runs without touching the history. The constructor copies
 * the runs into table rows, the user edits the cells, and applyTo() reads them back into a
 * history. runOfRow() is the one link between a row and a run, so the table must stay unsorted and
 * the history given to applyTo() must hold the same runs in the same order. Both OK and the repeat
 * button accept the dialog; repeatedRun() tells them apart.
 */
#include "generator/RunHistoryDialog.h"

#include "project/RunHistory.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Quorvandel {

RunHistoryDialog::RunHistoryDialog(const RunHistory& history, QWidget* parent)
    : QDialog(parent)
    , m_table(new QTableWidget(this))
    , m_runs(int(history.runs().size())) {
    setObjectName(QStringLiteral("runHistoryDialog"));
    setWindowTitle(QStringLiteral("Журнал запусков"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Не повторять вопросы прошлых запусков"), this);
    caption->setBuddy(m_table);
    layout->addWidget(caption);
    auto* hint = new QLabel(
        QStringLiteral("Вопросы отмеченных запусков попадут в новые билеты, только когда "
                       "остальные вопросы файла уже взяты."),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    m_table->setObjectName(QStringLiteral("runHistoryTable"));
    m_table->setAccessibleName(QStringLiteral("Запуски проекта"));
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Не повторять"), QStringLiteral("Название"),
                                        QStringLiteral("Дата"), QStringLiteral("Билетов"),
                                        QStringLiteral("Начальное число")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_table->setRowCount(m_runs);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The newest run first: it is the one most often ticked or made again.
    for (int row = 0; row < m_runs; ++row) {
        const HistoryRun& run = history.runs().at(runOfRow(row));
        auto* avoid = new QTableWidgetItem;
        // Leaves out the editable flag, which new items have by default, so this cell can be
        // ticked but not typed in.
        avoid->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        avoid->setCheckState(run.avoided ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, AvoidColumn, avoid);
        auto* name = new QTableWidgetItem(run.name);
        name->setFlags(Qt::ItemIsEditable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, NameColumn, name);
        // Captures by reference, which holds because it is called only within this turn of the
        // loop.
        const auto fixed = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(row, column, item);
        };
        fixed(DateColumn,
              russian.toString(run.date.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm")));
        fixed(TicketsColumn, QString::number(run.tickets()));
        fixed(SeedColumn, QString::number(run.seed));
    }
    // Widths are measured from the filled cells, so this follows the loop.
    m_table->resizeColumnToContents(AvoidColumn);
    m_table->resizeColumnToContents(DateColumn);
    layout->addWidget(m_table);
    if (m_runs == 0)
        layout->addWidget(
            new QLabel(QStringLiteral("Билеты этого проекта ещё не составлялись."), this));

    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects on its own, leaving the click handler below to
    // note the run first.
    m_repeat = buttons->addButton(QStringLiteral("Повторить"), QDialogButtonBox::ActionRole);
    m_repeat->setObjectName(QStringLiteral("repeatButton"));
    m_repeat->setToolTip(QStringLiteral("Составить билеты выбранного запуска заново, такими же"));
    m_repeat->setEnabled(false);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_repeat->setEnabled(!m_table->selectedItems().isEmpty()); });
    connect(m_repeat, &QPushButton::clicked, this, [this] {
        // Whole rows are selected, one at a time, so the items found share a row and the first is
        // enough.
        const QList<QTableWidgetItem*> selected = m_table->selectedItems();
        if (selected.isEmpty())
            return;
        // Set before accept(), since the caller may read it as soon as the dialog closes.
        m_repeated = runOfRow(selected.first()->row());
        accept();
    });
    layout->addWidget(buttons);
    resize(640, 360);
}

int RunHistoryDialog::runOfRow(int row) const {
    // With 3 runs, row 0 gives run 2 and row 2 gives run 0; the same sum turns a run back into its
    // row.
    return m_runs - 1 - row;
}

void RunHistoryDialog::applyTo(RunHistory& history) const {
    for (int row = 0; row < m_runs; ++row) {
        const int run = runOfRow(row);
        history.setAvoided(run, m_table->item(row, AvoidColumn)->checkState() == Qt::Checked);
        // A name of spaces only becomes empty, and HistoryRuns::shownName() then falls back to the
        // run's number.
        history.setName(run, m_table->item(row, NameColumn)->text().trimmed());
    }
}

} // namespace Quorvandel
