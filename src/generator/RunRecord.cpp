#include "generator/RunRecord.h"

#include <QFileInfo>

#include <map>
#include <set>
#include <utility>

namespace Quorvandel {

void RunRecord::setProject(const QString& path) {
    projectPath = path;
    projectName = path.isEmpty() ? QStringLiteral("без имени") : QFileInfo(path).completeBaseName();
}

void RunRecord::setFiles(const QStringList& paths) {
    m_files = paths;
    m_placements.clear();
    m_questions = QList<std::optional<QStringList>>(paths.size());
}

void RunRecord::setQuestions(int file, const QStringList& texts) {
    if (file >= 0 && file < m_questions.size())
        m_questions[file] = texts;
}

void RunRecord::place(const Placement& placement) {
    m_placements << placement;
}

QString RunRecord::fileName(int file) const {
    return file >= 0 && file < m_files.size() ? QFileInfo(m_files[file]).fileName() : QString();
}

QList<RunRecord::QuestionUse> RunRecord::questionsWhere(bool drawn) const {
    std::map<std::pair<int, int>, std::set<int>> tickets; // by file and question
    for (const Placement& placement : m_placements)
        tickets[{placement.file, placement.question}].insert(placement.ticket);

    QList<QuestionUse> result;
    for (int file = 0; file < m_questions.size(); ++file) {
        if (!m_questions[file])
            continue;
        const QStringList& texts = *m_questions[file];
        for (int question = 1; question <= texts.size(); ++question) {
            const auto found = tickets.find({file, question});
            if ((found != tickets.end()) != drawn)
                continue;
            QuestionUse use{file, question, texts[question - 1], {}};
            if (found != tickets.end())
                use.tickets = QList<int>(found->second.begin(), found->second.end());
            result << use;
        }
    }
    return result;
}

QList<RunRecord::QuestionUse> RunRecord::uses() const {
    return questionsWhere(true);
}

QList<RunRecord::QuestionUse> RunRecord::neverDrawn() const {
    return questionsWhere(false);
}

QList<RunRecord::Coverage> RunRecord::coverage() const {
    QList<Coverage> result;
    for (int file = 0; file < m_questions.size(); ++file) {
        if (!m_questions[file])
            continue;
        std::set<int> drawn;
        for (const Placement& placement : m_placements) {
            if (placement.file == file)
                drawn.insert(placement.question);
        }
        result << Coverage{file, int(drawn.size()), int(m_questions[file]->size())};
    }
    return result;
}

} // namespace Quorvandel
