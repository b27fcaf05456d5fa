#include "project/ProjectSummaryTable.h"

#include "project/ProjectModel.h"
#include "project/ProjectSummary.h"

#include <QTableWidget>

namespace Quorvandel {

void showProjectSummary(QTableWidget& table, const ProjectModel& project) {
    int row = 0;
    for (const auto& [key, value] : projectSummaryRows(project.record(), project.fileName())) {
        if (row >= table.rowCount())
            table.setRowCount(row + 1);
        for (const auto& [column, text] : {std::pair{0, key}, std::pair{1, value}}) {
            QTableWidgetItem* item = table.item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                if (column == 0)
                    item->setBackground(QColor(192, 192, 192)); // the key column is silver
                table.setItem(row, column, item);
            }
            item->setText(text);
            // A text cut off by a narrow column is read whole under the pointer.
            item->setToolTip(text);
        }
        ++row;
    }
}

} // namespace Quorvandel
