#include "project/ProjectSummary.h"

#include "platform/FileNames.h"
#include "project/ProjectRecord.h"

namespace Quorvandel {

namespace {

QString yesNo(bool value) {
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

} // namespace

QList<std::pair<QString, QString>> projectSummaryRows(const ProjectRecord& rec,
                                                      const QString& lastProject) {
    const QString untitled = QStringLiteral("UntitledProject");
    QString project = lastProject;
    if (lastProject != untitled) {
        project = FileNames::fileNamePart(lastProject);
        project.chop(4); // ".kvb"
    }
    return {
        {QStringLiteral("ПРОЕКТ"), project},
        {QStringLiteral("Заголовок"), rec.caption()},
        {QStringLiteral("Шрифт"), rec.fontName()},
        {QStringLiteral("Размер шрифта"), QString::number(rec.fontSize())},
        {QStringLiteral("Количество билетов"), QString::number(rec.ticketCount())},
        {QStringLiteral("Количество вопросов"), QString::number(rec.questionsPerTicket())},
        {QStringLiteral("Вопросы одним файлом"),
         yesNo(rec.drawMode() != ProjectRecord::DrawMode::SeveralFiles)},
        {QStringLiteral("Запретить дубли вопросов"), yesNo(rec.repeatsForbidden())},
        {QStringLiteral("Шаблон"), rec.usesTemplate() ? FileNames::fileNamePart(rec.templatePath())
                                                      : QStringLiteral("Без шаблона")},
        {QStringLiteral("Скрывать метку"), yesNo(rec.hidesPageMark())},
        {QStringLiteral("Билетов на странице"), QString::number(rec.ticketsPerPage())},
    };
}

} // namespace Quorvandel
