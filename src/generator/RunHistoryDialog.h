#pragma once

#include <QDialog>

#include <optional>

class QPushButton;
class QTableWidget;

namespace Quorvandel {

class RunHistory;

// "Журнал запусков": the project's runs, newest first, each with a box to tick when the next runs
// are not to repeat its questions and a name the teacher may give it ("Группа 101"); "Повторить"
// makes the selected run again. The dialog changes nothing itself: applyTo() hands the ticks and
// names on once it was confirmed.
class RunHistoryDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { AvoidColumn, NameColumn, DateColumn, TicketsColumn, SeedColumn, ColumnCount };

    explicit RunHistoryDialog(const RunHistory& history, QWidget* parent = nullptr);

    // The ticks and names as the dialog shows them.
    void applyTo(RunHistory& history) const;
    // The run (its index in the history) "Повторить" was pressed for; none after OK.
    std::optional<int> repeatedRun() const { return m_repeated; }

    QTableWidget* table() const { return m_table; }
    QPushButton* repeatButton() const { return m_repeat; }

private:
    int runOfRow(int row) const;

    QTableWidget* m_table;
    QPushButton* m_repeat;
    int m_runs = 0;
    std::optional<int> m_repeated;
};

} // namespace Quorvandel
