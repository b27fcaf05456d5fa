#include "generator/RunSize.h"

#include "generator/RunSources.h"
#include "generator/TicketLayout.h"
#include "platform/RussianNumbers.h"
#include "project/ParagraphSettings.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"
#include "text/rtf/RtfWriter.h"

#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace Quorvandel {

namespace RunSize {
namespace {

// A sample of this many questions, spread over the file, gives its average closely enough.
constexpr int kSampledQuestions = 64;

// The bytes what `write` puts into an empty document adds to it saved as RTF, with the project's
// paragraph settings on every paragraph as the run leaves them.
qint64 writtenBytes(const ProjectRecord& rec, const TicketTemplate* ticketTemplate,
                    const std::function<void(TicketLayout&)>& write) {
    QTextDocument document;
    DocumentDefaults::apply(document);
    const qint64 empty = RtfWriter::toRtf(document).size();
    TicketLayout layout(document, rec, ticketTemplate);
    write(layout);
    applyParagraphSettings(document, ParagraphSettings::of(rec));
    return std::max<qint64>(0, RtfWriter::toRtf(document).size() - empty);
}

qint64 averageQuestion(const ProjectRecord& rec, const RunSources::File& file) {
    const int count = file.count();
    if (count == 0 || !file.lines)
        return 0;
    const int sampled = std::min(count, kSampledQuestions);
    const qint64 bytes = writtenBytes(rec, nullptr, [&](TicketLayout& layout) {
        for (int i = 0; i < sampled; ++i)
            layout.questionLine(1, *file.lines, file.questions[qint64(i) * count / sampled]);
    });
    return (bytes + sampled - 1) / sampled;
}

} // namespace

Estimate estimate(const ProjectRecord& rec, const TicketTemplate* ticketTemplate,
                  const RunSources& sources, int tickets, int slots, int selectedFile) {
    const qint64 frame = writtenBytes(rec, ticketTemplate, [](TicketLayout& layout) {
        layout.writeHead(1);
        layout.writeFoot(1);
    });
    qint64 perTicket = frame;
    qint64 questions = 0;
    if (rec.drawMode() == ProjectRecord::DrawMode::OneFile) {
        if (selectedFile >= 0 && selectedFile < sources.size())
            questions = averageQuestion(rec, sources.file(selectedFile)) * slots;
    } else {
        for (int slot = 0; slot < slots && slot < sources.size(); ++slot)
            questions += averageQuestion(rec, sources.file(slot));
    }
    perTicket += questions;
    return {perTicket * tickets, slots > 0 ? questions / slots : 0};
}

QString tooLargeText(const Estimate& estimate, int tickets, int slots) {
    return QStringLiteral("Билеты заняли бы около %1 (%2, в каждом %3; вопрос в среднем "
                          "занимает %4), а программа открывает документы не больше %5. "
                          "Уменьшите количество билетов или вопросов в билете")
        .arg(RussianNumbers::dataSize(estimate.total), RussianNumbers::tickets(tickets),
             RussianNumbers::questions(slots), RussianNumbers::dataSize(estimate.averageQuestion),
             RussianNumbers::dataSize(kLimit));
}

} // namespace RunSize

} // namespace Quorvandel
