/*
 * Turns each sink call into a stored value and appends it to one list, so the list order is the
 * call order. replay walks that list and makes the matching call on another sink, with the stored
 * arguments. Nothing is merged or checked on the way, so an unfinished table is given again just
 * as unfinished.
 */
#include "text/RecordedEvents.h"

namespace Quorvandel {

void RecordedEvents::text(QStringView text, const RunFormat& format, quint64 generation) {
    // A QStringView owns no characters, so they are copied here: RtfParser, for one, empties its
    // run buffer right after the call.
    m_events.emplace_back(Text{text.toString(), format, generation});
}

void RecordedEvents::picture(const EmbeddedPicture& picture, const RunFormat& format) {
    m_events.emplace_back(Picture{picture, format});
}

void RecordedEvents::paragraphEnd(const ParagraphFormat& format) {
    m_events.emplace_back(ParagraphEnd{format, false});
}

void RecordedEvents::documentEnd(const ParagraphFormat& format) {
    m_events.emplace_back(ParagraphEnd{format, true});
}

void RecordedEvents::tableStart(const std::vector<int>& columnWidths) {
    m_events.emplace_back(TableStart{columnWidths});
}

void RecordedEvents::cellEnd(const ParagraphFormat& format, CellSpan span) {
    m_events.emplace_back(CellEnd{format, span});
}

void RecordedEvents::rowEnd() {
    m_events.emplace_back(RowEnd{});
}

void RecordedEvents::tableEnd() {
    m_events.emplace_back(TableEnd{});
}

void RecordedEvents::replay(TextSink& sink) const {
    struct Player {
        TextSink& sink;
        void operator()(const Text& e) const { sink.text(e.text, e.format, e.generation); }
        void operator()(const Picture& e) const { sink.picture(e.picture, e.format); }
        void operator()(const ParagraphEnd& e) const {
            if (e.last)
                sink.documentEnd(e.format);
            else
                sink.paragraphEnd(e.format);
        }
        void operator()(const TableStart& e) const { sink.tableStart(e.columnWidths); }
        void operator()(const CellEnd& e) const { sink.cellEnd(e.format, e.span); }
        void operator()(const RowEnd&) const { sink.rowEnd(); }
        void operator()(const TableEnd&) const { sink.tableEnd(); }
    };
    // Leaves the list unchanged, so a stretch can be replayed repeatedly. The sink must not be
    // this same object: its methods append to the list being walked.
    for (const auto& event : m_events)
        std::visit(Player{sink}, event);
}

} // namespace Quorvandel
