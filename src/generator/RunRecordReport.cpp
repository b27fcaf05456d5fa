#include "generator/RunRecordReport.h"

#include "generator/ReportWriter.h"
#include "generator/RunRecord.h"
#include "text/DocumentDefaults.h"
#include "text/DocumentIo.h"

#include <QLocale>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace Quorvandel {

namespace RunRecordReport {
namespace {

QString ticketList(const QList<int>& tickets) {
    QStringList numbers;
    for (const int ticket : tickets)
        numbers << QString::number(ticket);
    return numbers.join(QStringLiteral(", "));
}

QString numberHeader() {
    return QStringLiteral("Номер в файле");
}
QString weightHeader() {
    return QStringLiteral("Вес");
}

// A picture in a question is the object replacement character; the record names it instead.
QString shownText(QString text) {
    return text.replace(QChar(QChar::ObjectReplacementCharacter), QStringLiteral("[рисунок]"));
}

QString repeatHeader() {
    return QStringLiteral("Повтор");
}

// A spreadsheet takes a cell that begins with one of these for a formula (a tab or a carriage
// return before one too), which may run a command; an apostrophe before it keeps it text.
constexpr char16_t kFormulaStarts[] = u"=+-@\t\r";

QString safeFromFormulas(const QString& text) {
    if (!text.isEmpty() && QStringView(kFormulaStarts).contains(text.front()))
        return u'\'' + text;
    return text;
}

// A cell of text the file gave: it never reads as a formula.
QString csvField(const QString& given) {
    QString text = safeFromFormulas(given);
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r') && !text.contains(QChar::LineSeparator))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString fileHeader() {
    return QStringLiteral("Файл");
}
QString textHeader() {
    return QStringLiteral("Текст вопроса");
}

QString recordedText(const QString& text) {
    return shownText(text).replace(QChar::LineSeparator, u'\n');
}

QString fromCsvCell(const QString& cell) {
    if (cell.size() > 1 && cell.front() == u'\'' &&
        QStringView(kFormulaStarts).contains(cell.at(1)))
        return cell.mid(1);
    return cell;
}

QString repeatsText(int repeats) {
    return QStringLiteral("Повторов из прошлых запусков: %1").arg(repeats);
}

QString totalsText(const QList<int>& totals, bool balanced) {
    if (totals.isEmpty())
        return QString();
    const auto [lightest, heaviest] = std::minmax_element(totals.begin(), totals.end());
    return QStringLiteral("Сложность билетов: от %1 до %2, разброс %3%4")
        .arg(*lightest)
        .arg(*heaviest)
        .arg(*heaviest - *lightest)
        .arg(balanced ? QStringLiteral(" (билеты уравнены по сложности)") : QString());
}

QString title() {
    return QStringLiteral("Ведомость билетов");
}

void write(const RunRecord& record, QTextDocument& document) {
    document.clear();
    DocumentDefaults::apply(document);
    ReportWriter out(document);
    out.title(title());
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    out.line(QStringLiteral("Дата: ") +
             russian.toString(record.started, QStringLiteral("dd.MM.yyyy HH:mm")));
    if (record.seed)
        out.line(QStringLiteral("Начальное число: ") + QString::number(*record.seed));
    if (!record.projectName.isEmpty() || !record.projectPath.isEmpty()) {
        QString project = QStringLiteral("Проект: ") + record.projectName;
        if (!record.projectPath.isEmpty())
            project += QStringLiteral(" (") + record.projectPath + u')';
        out.line(project);
    }

    // Weights are told only where some question carries one, or the tickets were balanced.
    const bool weighed = record.weighed();
    if (weighed)
        out.line(totalsText(record.ticketTotals(), record.balanced));
    if (record.avoiding)
        out.line(repeatsText(record.repeats()));

    out.heading(QStringLiteral("Вопросы билетов"));
    QList<QStringList> rows;
    for (const RunRecord::Placement& placement : record.placements()) {
        rows << QStringList{QString::number(placement.ticket), QString::number(placement.slot),
                            record.fileName(placement.file), QString::number(placement.question),
                            shownText(placement.text)};
        if (weighed)
            rows.last() << QString::number(placement.weight);
    }
    QStringList header{QStringLiteral("Билет"), QStringLiteral("Вопрос"), fileHeader(),
                       numberHeader(), textHeader()};
    if (weighed)
        header << weightHeader();
    out.table(header, rows);

    out.heading(QStringLiteral("Билеты каждого вопроса"));
    rows.clear();
    for (const RunRecord::QuestionUse& use : record.uses()) {
        rows << QStringList{record.fileName(use.file), QString::number(use.question),
                            shownText(use.text), ticketList(use.tickets)};
    }
    out.table({fileHeader(), numberHeader(), textHeader(), QStringLiteral("Билеты")}, rows);

    out.heading(QStringLiteral("Вопросы, не попавшие в билеты"));
    for (const RunRecord::Coverage& coverage : record.coverage()) {
        QString line = QStringLiteral("%1: в билетах %2 из %3")
                           .arg(record.fileName(coverage.file))
                           .arg(coverage.drawn)
                           .arg(coverage.questions);
        if (!coverage.note.isEmpty())
            line += QStringLiteral(" (") + coverage.note + u')';
        out.line(line);
    }
    rows.clear();
    for (const RunRecord::QuestionUse& use : record.neverDrawn())
        rows << QStringList{record.fileName(use.file), QString::number(use.question),
                            shownText(use.text)};
    if (record.allDrawn())
        out.line(QStringLiteral("Все вопросы попали в билеты."));
    if (!rows.isEmpty())
        out.table({fileHeader(), numberHeader(), textHeader()}, rows);
    document.setModified(false);
}

QByteArray toCsv(const RunRecord& record) {
    QString csv = QStringLiteral("Билет,Вопрос,Файл,Номер в файле,Текст вопроса,Вес");
    if (record.avoiding)
        csv += u',' + repeatHeader();
    csv += QStringLiteral("\r\n");
    for (const RunRecord::Placement& placement : record.placements()) {
        csv += QString::number(placement.ticket) + u',' + QString::number(placement.slot) + u',' +
               csvField(record.fileName(placement.file)) + u',' +
               QString::number(placement.question) + u',' + csvField(recordedText(placement.text)) +
               u',' + QString::number(placement.weight);
        if (record.avoiding)
            csv += u',' + (placement.repeated ? QStringLiteral("да") : QString());
        csv += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

QByteArray encode(const RunRecord& record, const QString& path) {
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return toCsv(record);
    QTextDocument document;
    write(record, document);
    return DocumentIo::encode(path, document);
}

} // namespace RunRecordReport

} // namespace Quorvandel
