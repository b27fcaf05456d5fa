#pragma once

#include "text/TextSink.h"

#include <variant>
#include <vector>

namespace Quorvandel {

// The events of a stretch of a document kept to be given again, as a reader does with a table
// row or cell its file marks as repeated.
class RecordedEvents final : public TextSink {
public:
    void text(QStringView text, const RunFormat& format, quint64 generation) override;
    void picture(const EmbeddedPicture& picture, const RunFormat& format) override;
    void paragraphEnd(const ParagraphFormat& format) override;
    void documentEnd(const ParagraphFormat& format) override;
    void tableStart(const std::vector<int>& columnWidths) override;
    void cellEnd(const ParagraphFormat& format, CellSpan span) override;
    void rowEnd() override;
    void tableEnd() override;

    void replay(TextSink& sink) const;

private:
    struct Text {
        QString text;
        RunFormat format;
        quint64 generation;
    };
    struct Picture {
        EmbeddedPicture picture;
        RunFormat format;
    };
    struct ParagraphEnd {
        ParagraphFormat format;
        bool last;
    };
    struct TableStart {
        std::vector<int> columnWidths;
    };
    struct CellEnd {
        ParagraphFormat format;
        CellSpan span;
    };
    struct RowEnd {};
    struct TableEnd {};
    std::vector<std::variant<Text, Picture, ParagraphEnd, TableStart, CellEnd, RowEnd, TableEnd>>
        m_events;
};

} // namespace Quorvandel
