#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace Quorvandel {

class RunRecord;
struct HistoryRun;

// The questions of earlier runs that a run is to give only when nothing fresh is left: each known
// by its file's name and its text as the record writes it, so that a file edited or reordered
// since, or moved to another folder, still finds them.
class AvoidedQuestions {
public:
    using Question = std::pair<QString, QString>; // the file's name, the text as recorded

    bool isEmpty() const { return m_questions.isEmpty(); }
    int size() const { return int(m_questions.size()); }
    const QList<Question>& questions() const { return m_questions; }

    // `fileName` without its folder; `text` as placed (recordedText() is applied here).
    void add(const QString& fileName, const QString& text);
    void add(const AvoidedQuestions& other);
    // Every question the run placed.
    void addRun(const RunRecord& record);
    void addRun(const HistoryRun& run);
    bool contains(const QString& fileName, const QString& text) const;

    // The questions of a CSV record the program wrote (RunRecordReport::toCsv). A file that holds
    // no such table raises a UserError naming it.
    static AvoidedQuestions fromCsv(const QByteArray& bytes, const QString& path);
    static AvoidedQuestions readCsv(const QString& path);

private:
    static QString keyOf(const QString& fileName, const QString& recorded);

    QList<Question> m_questions;
    QSet<QString> m_keys;
};

} // namespace Quorvandel
