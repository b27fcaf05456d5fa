#include "project/RunHistory.h"

#include "platform/FileIo.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace Quorvandel {

namespace {

// A history of many runs of large sets stays well below this; a larger file is not ours.
constexpr qint64 kMaxHistoryBytes = qint64(64) * 1024 * 1024;

// Raised inside fromJson() on anything that is not a history; turned into the damaged message.
struct NotAHistory {};

// The value, when it is of the kind the history holds there.
const QJsonValue& checked(const QJsonValue& value, bool sound) {
    if (!sound)
        throw NotAHistory{};
    return value;
}
QJsonObject objectOf(const QJsonValue& value) {
    return checked(value, value.isObject()).toObject();
}
QJsonArray arrayOf(const QJsonValue& value) {
    return checked(value, value.isArray()).toArray();
}
QString stringOf(const QJsonValue& value) {
    return checked(value, value.isString()).toString();
}
bool boolOf(const QJsonValue& value) {
    return checked(value, value.isBool()).toBool();
}
int intOf(const QJsonValue& value, int least) {
    return checked(value, value.isDouble() && value.toDouble() == double(value.toInt()) &&
                              value.toInt() >= least)
        .toInt();
}

QJsonObject sourceJson(const HistoryRun::Source& source) {
    return {{QStringLiteral("path"), source.path},
            {QStringLiteral("checksum"), QString::fromLatin1(source.checksum)}};
}
HistoryRun::Source sourceOf(const QJsonValue& value) {
    const QJsonObject object = objectOf(value);
    return {stringOf(object[QStringLiteral("path")]),
            stringOf(object[QStringLiteral("checksum")]).toLatin1()};
}

QJsonObject runJson(const HistoryRun& run) {
    QJsonArray files;
    for (const HistoryRun::Source& file : run.files)
        files.append(sourceJson(file));
    QJsonArray plan;
    for (const HistoryRun::Placement& p : run.plan) {
        plan.append(QJsonObject{{QStringLiteral("ticket"), p.ticket},
                                {QStringLiteral("slot"), p.slot},
                                {QStringLiteral("file"), p.file},
                                {QStringLiteral("question"), p.question},
                                {QStringLiteral("text"), p.text}});
    }
    QJsonArray avoiding;
    for (const HistoryRun::Question& question : run.avoiding)
        avoiding.append(QJsonArray{question.first, question.second});
    QJsonObject object{
        {QStringLiteral("name"), run.name},
        {QStringLiteral("date"), run.date.toString(Qt::ISODateWithMs)},
        // Beyond 2^53 a JSON number loses digits.
        {QStringLiteral("seed"), QString::number(run.seed)},
        {QStringLiteral("balanced"), run.balanced},
        {QStringLiteral("avoided"), run.avoided},
        {QStringLiteral("selectedFile"), run.selectedFile},
        {QStringLiteral("project"), QString::fromLatin1(run.project.toBase64())},
        {QStringLiteral("files"), files},
        {QStringLiteral("plan"), plan},
        {QStringLiteral("avoiding"), avoiding},
    };
    if (!run.ticketTemplate.path.isEmpty())
        object.insert(QStringLiteral("template"), sourceJson(run.ticketTemplate));
    return object;
}

HistoryRun runOf(const QJsonValue& value) {
    const QJsonObject object = objectOf(value);
    HistoryRun run;
    run.name = stringOf(object[QStringLiteral("name")]);
    run.date = QDateTime::fromString(stringOf(object[QStringLiteral("date")]), Qt::ISODateWithMs);
    bool seedRead = false;
    run.seed = stringOf(object[QStringLiteral("seed")]).toULongLong(&seedRead);
    run.balanced = boolOf(object[QStringLiteral("balanced")]);
    run.avoided = boolOf(object[QStringLiteral("avoided")]);
    run.selectedFile = intOf(object[QStringLiteral("selectedFile")], -1);
    run.project = QByteArray::fromBase64(stringOf(object[QStringLiteral("project")]).toLatin1());
    if (!run.date.isValid() || !seedRead || run.project.size() != ProjectRecord::kSize)
        throw NotAHistory{};
    for (const QJsonValue& file : arrayOf(object[QStringLiteral("files")]))
        run.files << sourceOf(file);
    if (object.contains(QStringLiteral("template")))
        run.ticketTemplate = sourceOf(object[QStringLiteral("template")]);
    for (const QJsonValue& entry : arrayOf(object[QStringLiteral("plan")])) {
        const QJsonObject p = objectOf(entry);
        run.plan << HistoryRun::Placement{
            intOf(p[QStringLiteral("ticket")], 1), intOf(p[QStringLiteral("slot")], 1),
            intOf(p[QStringLiteral("file")], 0), intOf(p[QStringLiteral("question")], 1),
            stringOf(p[QStringLiteral("text")])};
        if (run.plan.last().file >= run.files.size())
            throw NotAHistory{};
    }
    for (const QJsonValue& entry : arrayOf(object[QStringLiteral("avoiding")])) {
        const QJsonArray pair = arrayOf(entry);
        if (pair.size() != 2)
            throw NotAHistory{};
        run.avoiding << HistoryRun::Question{stringOf(pair[0]), stringOf(pair[1])};
    }
    return run;
}

QString shownName(const QString& path) {
    return QStringLiteral("«%1»").arg(shownPath(FileNames::fileNamePart(path)));
}

} // namespace

int HistoryRun::tickets() const {
    int tickets = 0;
    for (const Placement& placement : plan)
        tickets = std::max(tickets, placement.ticket);
    return tickets;
}

ProjectRecord HistoryRun::projectRecord() const {
    ProjectRecord rec;
    rec.readFrom(project, QString());
    // The record's fields may hold paths relative to where the project was; the history keeps
    // them whole.
    for (int i = 0; i < files.size() && i < ProjectRecord::kMaxFiles; ++i)
        rec.setFile(i, files[i].path);
    rec.setTemplatePath(ticketTemplate.path);
    return rec;
}

QStringList HistoryRun::changedFiles() const {
    QList<Source> sources = files;
    if (!ticketTemplate.path.isEmpty())
        sources << ticketTemplate;
    QStringList changed;
    for (const Source& source : sources) {
        if (source.checksum.isEmpty())
            continue; // it was not there for the run either
        if (!QFileInfo(source.path).isFile())
            changed << QStringLiteral("%1 не найден").arg(shownName(source.path));
        else if (RunHistory::checksumOf(source.path) != source.checksum)
            changed << QStringLiteral("%1 изменён").arg(shownName(source.path));
    }
    return changed;
}

QString RunHistory::historyPath(const QString& projectPath) {
    return projectPath + QStringLiteral(".history.json");
}

QByteArray RunHistory::checksumOf(const QString& path) {
    try {
        return QCryptographicHash::hash(FileIo::readAll(path), QCryptographicHash::Sha256).toHex();
    } catch (const IoError&) {
        return {};
    }
}

QString RunHistory::damagedText(const QString& path) {
    return QStringLiteral("Журнал запусков «%1» повреждён: прошлые запуски не учитываются. "
                          "Он будет сохранён как «%2», а новые запуски записаны заново.")
        .arg(shownPath(path),
             shownPath(FileNames::fileNamePart(path) + QStringLiteral(".damaged")));
}

void RunHistory::setName(int run, const QString& name) {
    if (run >= 0 && run < m_runs.size())
        m_runs[run].name = name;
}

void RunHistory::setAvoided(int run, bool avoided) {
    if (run >= 0 && run < m_runs.size())
        m_runs[run].avoided = avoided;
}

void RunHistory::clear() {
    m_runs.clear();
    m_damagedAt.clear();
}

void RunHistory::read(const QString& projectPath) {
    clear();
    const QString path = historyPath(projectPath);
    const QFileInfo info(path);
    if (!info.exists())
        return;
    try {
        if (!info.isFile() || info.size() > kMaxHistoryBytes)
            throw UserError(damagedText(path));
        m_runs = fromJson(FileIo::readAll(path), path);
    } catch (const UserError&) {
        m_damagedAt = path;
        throw UserError(damagedText(path));
    }
}

void RunHistory::write(const QString& projectPath) {
    const QString path = historyPath(projectPath);
    if (!m_damagedAt.isEmpty() && QFileInfo(m_damagedAt).isFile()) {
        if (isEmpty())
            return; // nothing to write, and the damaged one stays where the teacher left it
        const QString aside = m_damagedAt + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (!QFile::rename(m_damagedAt, aside))
            throw IoError(IoError::AccessDenied);
    }
    m_damagedAt.clear();
    if (isEmpty()) {
        if (QFileInfo(path).isFile() && !QFile::remove(path))
            throw IoError(IoError::AccessDenied);
        return;
    }
    FileIo::writeAtomically(path, toJson());
}

QByteArray RunHistory::toJson() const {
    QJsonArray runs;
    for (const HistoryRun& run : m_runs)
        runs.append(runJson(run));
    return QJsonDocument(QJsonObject{{QStringLiteral("runs"), runs}})
        .toJson(QJsonDocument::Indented);
}

QList<HistoryRun> RunHistory::fromJson(const QByteArray& bytes, const QString& path) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw UserError(damagedText(path));
    QList<HistoryRun> runs;
    try {
        for (const QJsonValue& run : arrayOf(document.object()[QStringLiteral("runs")]))
            runs << runOf(run);
    } catch (const NotAHistory&) {
        throw UserError(damagedText(path));
    }
    return runs;
}

} // namespace Quorvandel
