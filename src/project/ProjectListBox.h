#pragma once

#include <QListWidget>

namespace Quorvandel {

// The project's file list. Each entry keeps its text "Name<TAB>Count"; the count is drawn at the
// list's tab stop so the counts line up in a column.
class ProjectListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ProjectListBox(QWidget* parent = nullptr);

    int tabStop() const { return m_tabStop; }
    void setTabStop(int pixels);

private:
    int m_tabStop = 0;
};

} // namespace Quorvandel
