#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace Quorvandel {

class ProjectRecord;

// The rows of the project options panel, key and value, in their order: "ПРОЕКТ", "Заголовок",
// "Шрифт", "Размер шрифта", "Количество билетов", "Количество вопросов", "Вопросы одним файлом",
// "Запретить дубли вопросов", "Шаблон", "Скрывать метку", "Билетов на странице".
QList<std::pair<QString, QString>> projectSummaryRows(const ProjectRecord& rec,
                                                      const QString& lastProject);

} // namespace Quorvandel
