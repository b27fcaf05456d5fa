#pragma once

class QTableWidget;

namespace Quorvandel {

class ProjectModel;

// Shows the project's options panel: a key and a value column, one row each, updated in place.
void showProjectSummary(QTableWidget& table, const ProjectModel& project);

} // namespace Quorvandel
