#include "options/OptimumCounts.h"

#include <algorithm>
#include <limits>

namespace Quorvandel {

namespace {

constexpr int kOpenTickets = 30;
constexpr int kQuestionsFromOneFile = 30;

void limitQuestions(TicketCounts& counts, int maximum) {
    counts.questionMaximum = std::max(maximum, 1);
    counts.questions = std::min(counts.questions, counts.questionMaximum);
}

} // namespace

OptimumResult optimumCounts(const TicketCounts& now, const OptimumInput& input) {
    OptimumResult result{now, -1};
    TicketCounts& counts = result.counts;
    if (!input.repeatsForbidden) {
        limitQuestions(counts, input.oneFile ? kQuestionsFromOneFile : input.fileCount);
        counts.ticketMaximum = TicketCounts::kTicketLimit;
        counts.tickets = kOpenTickets;
        return result;
    }
    if (counts.questions <= 0 || input.fileCount <= 0)
        return result;
    if (input.oneFile) {
        if (input.selectedFile < 0)
            return result;
        const int n = input.questionsIn(input.selectedFile);
        if (n <= 0)
            return {now, input.selectedFile};
        limitQuestions(counts, n);
        counts.ticketMaximum = counts.tickets = n / counts.questions;
        return result;
    }
    limitQuestions(counts, input.fileCount);
    int smallest = std::numeric_limits<int>::max();
    for (int file = 0; file < counts.questions; ++file) {
        const int n = input.questionsIn(file);
        if (n <= 0)
            return {now, file};
        smallest = std::min(smallest, n);
    }
    counts.ticketMaximum = counts.tickets = smallest;
    return result;
}

} // namespace Quorvandel
