#pragma once

#include "text/TextSink.h"
#include "text/office/LinearMath.h"
#include "text/office/OpenDocumentLists.h"
#include "text/office/OpenDocumentReader.h"
#include "text/office/XmlReader.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Quorvandel {

class OpenDocumentStyles;
class TextRecording;

// Walks office:text once and gives a TextSink its events: paragraphs, spans, lists, tables,
// pictures, fields by their text. Every stack it keeps is bounded, whatever the nesting.
class OpenDocumentBody {
public:
    OpenDocumentBody(const OpenDocumentReader::Parts& parts, OpenDocumentStyles& styles,
                     TextSink& sink, QStringList& notes);
    ~OpenDocumentBody();

    // Reads from the start of office:text to its end.
    void read(XmlReader& xml);
    // Ends the document.
    void finish();

private:
    struct Run {
        RunFormat format;
        bool hidden = false;
        bool symbol = false; // text in the Symbol font, shown as the characters it stands for
    };
    struct Frame {
        QSize size;
        std::optional<EmbeddedPicture> picture;
        QStringList notes;
        LinearMath::Linear formula; // a formula object's text, which stands for the picture
    };
    struct Cover {
        int fromRow = -1;
        int untilRow = -1;
        int origin = 0;
        int columns = 1;
    };
    struct Table {
        std::vector<int> widths;
        bool widthsKnown = true;
        bool started = false;
        int row = -1;
        int column = 0;
        int spanEnd = 0; // the grid column the last cell's horizontal span reaches
        int rowRepeats = 1;
        int cellRepeats = 1;
        std::vector<Cover> covers;
    };
    struct Recording {
        std::unique_ptr<TextRecording> events;
        int times = 1;
    };

    bool start(XmlReader& xml); // false: the element was skipped whole
    void end(XmlReader& xml);
    void characters(QStringView text);

    void startParagraph(XmlReader& xml);
    void endParagraph();
    void pushRun(QStringView styleName);
    void pushRun(Run next);
    Run runOf(const RunFormat& format, bool hidden) const;
    void popRun();
    void appendVisible(QStringView text);
    void beginContent();
    void flushText();
    const Run& run() const { return m_runs.back(); }

    void startFrame(const XmlAttributes& attributes);
    void readImage(XmlReader& xml);
    void readObject(XmlReader& xml);
    void appendFormula(const LinearMath::Linear& formula);
    void endFrame();

    void startTable();
    void tableColumn(const XmlAttributes& attributes);
    void startRow(const XmlAttributes& attributes);
    void endRow();
    void startCell(const XmlAttributes& attributes);
    void endCell();
    void coveredCell(const XmlAttributes& attributes);
    void beginTableContent();
    void sendCellEnd(CellSpan span);
    void endTable();
    bool inRealTable() const { return m_tableDepth == 1; }

    void startRecording(int times);
    void stopRecording();
    TextSink& out();

    const OpenDocumentReader::Parts& m_parts;
    OpenDocumentStyles& m_styles;
    TextSink& m_sink;
    QStringList& m_notes;

    std::vector<Run> m_runs;
    int m_runDepth = 0;
    std::vector<ParagraphFormat> m_paragraphs;
    int m_paragraphDepth = 0;
    std::optional<ParagraphFormat> m_pendingEnd; // a paragraph ended, its end not yet sent
    bool m_contentSinceBreak = false;
    int m_listItems = 0; // text:list-item elements open (a text:list-header is no item)
    bool m_skipSpace = true;

    QString m_text;
    QString m_symbols; // reused to turn Symbol glyphs into characters
    RunFormat m_textFormat;
    quint64 m_generation = 0;
    bool m_formatChanged = true; // the runs changed since the last text

    std::vector<Frame> m_frames;
    int m_frameDepth = 0;

    OpenDocumentLists m_lists;

    Table m_table;
    int m_tableDepth = 0;
    int m_repeatBudget;
    std::vector<Recording> m_recordings;
};

} // namespace Quorvandel
