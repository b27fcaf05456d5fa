#include "project/ProjectSummary.h"

#include "project/TicketRec.h"

namespace {

QString yesNo(bool value) {
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

} // namespace

QString fileNamePart(const QString& path) {
    qsizetype start = 0;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == u'/' || c == u'\\' || c == u':') {
            start = i + 1;
            break;
        }
    }
    return path.sliced(start);
}

QList<std::pair<QString, QString>> projectSummaryRows(const TicketRec& rec,
                                                      const QString& lastProject) {
    const QString untitled = QStringLiteral("UntitledProject");
    QString project = lastProject;
    if (lastProject != untitled) {
        project = fileNamePart(lastProject);
        project.chop(4); // ".kvb"
    }
    return {
        {QStringLiteral("ПРОЕКТ"), project},
        {QStringLiteral("Заголовок"), rec.captName()},
        {QStringLiteral("Шрифт"), rec.textFontName()},
        {QStringLiteral("Размер шрифта"), QString::number(rec.textFontSize())},
        {QStringLiteral("Количество билетов"), QString::number(rec.countBil())},
        {QStringLiteral("Количество вопросов"), QString::number(rec.countVop())},
        {QStringLiteral("Вопросы одним файлом"), yesNo(rec.one())},
        {QStringLiteral("Запретить дубли вопросов"), yesNo(rec.dubl())},
        {QStringLiteral("Шаблон"),
         rec.shabl() ? fileNamePart(rec.shablFile()) : QStringLiteral("Без шаблона")},
        {QStringLiteral("Скрывать метку"), yesNo(rec.hide())},
        {QStringLiteral("Билетов на странице"), QString::number(rec.countBilPage())},
    };
}
