#include "generator/RunRecord.h"

#include "project/ProjectModel.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace Quorvandel {

void RunRecord::setProject(const QString& path) {
    projectPath = path;
    projectName =
        path.isEmpty() ? ProjectModel::untitledShownName() : QFileInfo(path).completeBaseName();
}

void RunRecord::setFiles(const QStringList& paths) {
    m_files = paths;
    m_placements.clear();
    m_questions = QList<std::optional<QStringList>>(paths.size());
    m_notes = QStringList(paths.size());
}

void RunRecord::setQuestions(int file, const QStringList& texts) {
    if (file >= 0 && file < m_questions.size())
        m_questions[file] = texts;
}

void RunRecord::setNote(int file, const QString& note) {
    if (file >= 0 && file < m_notes.size())
        m_notes[file] = note;
}

QList<int> RunRecord::ticketTotals() const {
    QList<int> totals;
    for (const Placement& placement : m_placements) {
        if (placement.ticket > totals.size())
            totals.resize(placement.ticket, 0);
        totals[placement.ticket - 1] += placement.weight;
    }
    return totals;
}

int RunRecord::ticketCount() const {
    int tickets = 0;
    for (const Placement& placement : m_placements)
        tickets = std::max(tickets, placement.ticket);
    return tickets;
}

bool RunRecord::weighed() const {
    return balanced || std::any_of(m_placements.begin(), m_placements.end(),
                                   [](const Placement& p) { return p.weight != 1; });
}

int RunRecord::repeats() const {
    return int(std::count_if(m_placements.begin(), m_placements.end(),
                             [](const Placement& p) { return p.repeated; }));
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
    std::map<int, std::set<int>> drawn; // by file
    for (const Placement& placement : m_placements)
        drawn[placement.file].insert(placement.question);
    QList<Coverage> result;
    for (int file = 0; file < m_files.size(); ++file) {
        const auto found = drawn.find(file);
        result << Coverage{file, found == drawn.end() ? 0 : int(found->second.size()),
                           m_questions[file] ? int(m_questions[file]->size()) : 0, m_notes[file]};
    }
    return result;
}

bool RunRecord::allDrawn() const {
    for (const Coverage& file : coverage()) {
        if (!m_questions[file.file] || file.drawn < file.questions)
            return false;
    }
    return true;
}

} // namespace Quorvandel
