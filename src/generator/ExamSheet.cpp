/*
 * Builds the exam sheet from a run's record by replacing the document's content from top to
 * bottom: heading, blanks, table, signature line. The record supplies just the project name and
 * the number of tickets.
 */
#include "generator/ExamSheet.h"

#include "generator/ReportWriter.h"
#include "generator/RunRecord.h"
#include "text/DocumentDefaults.h"

#include <QTextDocument>

namespace Quorvandel {

namespace ExamSheet {

QString title() {
    return QStringLiteral("Ведомость экзамена");
}

void write(const RunRecord& record, QTextDocument& document) {
    document.clear();
    DocumentDefaults::apply(document);
    ReportWriter out(document);
    out.title(title());
    const QString blank = QStringLiteral("________________________");
    // A run of an unnamed project gets no project line at all, rather than an empty one.
    if (!record.projectName.isEmpty())
        out.line(QStringLiteral("Проект: ") + record.projectName);
    out.line(QStringLiteral("Группа: ") + blank);
    out.line(QStringLiteral("Дата экзамена: ") + blank);
    out.line(QStringLiteral("Экзаменатор: ") + blank);
    out.line(QString());

    // Each row holds the ticket number alone; without tickets the list stays empty.
    QList<QStringList> rows;
    for (int ticket = 1; ticket <= record.ticketCount(); ++ticket)
        rows << QStringList{QString::number(ticket)};
    // Room to write a name and a signature by hand.
    out.table({QStringLiteral("№ билета"), QStringLiteral("Фамилия И. О."),
               QStringLiteral("Оценка"), QStringLiteral("Подпись")},
              rows, {{12, 48, 16, 24}, 6});
    out.line(QString());
    out.line(QStringLiteral("Подпись экзаменатора: ") + blank);
    // Filling the document marks it as modified, so the flag is reset last.
    document.setModified(false);
}

} // namespace ExamSheet

} // namespace Quorvandel
