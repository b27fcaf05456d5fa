#pragma once

#include "text/TextSink.h"
#include "text/office/LinearMath.h"
#include "text/office/WordNumbering.h"
#include "text/office/WordProperties.h"
#include "text/office/WordReader.h"
#include "text/office/WordRelationships.h"
#include "text/office/WordStyles.h"
#include "text/office/WordXml.h"
#include "text/office/XmlReader.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Quorvandel {

// Reads word/document.xml in one pass: paragraphs, runs and their formats through the styles,
// tables, pictures through the relationships, fields by their result, tracked changes accepted.
class WordBodyReader {
public:
    // The main part is handed over: it is parsed where it is.
    WordBodyReader(QByteArray document, const WordReader::Parts& parts, const WordStyles& styles,
                   WordNumbering& numbering,
                   const QHash<QString, WordRelationships::Target>& relationships,
                   WordPropertyReader& properties, TextSink& sink, QStringList& notes)
        : m_parts(parts)
        , m_styles(styles)
        , m_numbering(numbering)
        , m_relationships(relationships)
        , m_properties(properties)
        , m_sink(sink)
        , m_notes(notes)
        , m_xml(std::move(document)) {
        m_paragraphStyle = &m_styles.paragraphStyle({});
        m_paragraphFormat = m_paragraphStyle->paragraph.format();
        numberingOf(m_paragraphStyle->paragraph);
    }

    // Gives the sink the body's events and ends with documentEnd; the message of a document part
    // that is not well-formed, empty when it reads.
    QString read();

private:
    // Where a picture of the body comes from: a relationship id, and how large it is shown.
    struct PendingPicture {
        int depth = 0; // w:drawing, w:pict or w:object elements open
        QString id;
        bool linked = false; // a:blip r:link: the picture is outside the package
        QSize twips;
        QString equation; // the equation a picture of Word's compatibility mode stands for
    };

    void startElement();
    void startMainElement(QStringView name);
    void endElement();

    // Paragraphs.
    void startParagraph();
    void readParagraphProperties();
    void endParagraph();
    void sendPendingEnd();
    void breakParagraph();
    // The numbering the paragraph's properties name (0: none), and the item it makes.
    void numberingOf(const WordParagraphProperties& paragraph);
    ListItem countItem();

    // Runs and their text.
    void startRun();
    // The run's format is worked out when its content comes: most properties come and go
    // without any.
    void runFormatChanged() { m_runFormatDirty = true; }
    void updateRunFormat();
    bool shown() {
        if (m_runFormatDirty)
            updateRunFormat();
        return !m_runHidden && m_fieldsHiding == 0;
    }
    void beginContent();
    void appendText(QStringView text);
    void appendChar(char16_t ch);
    void appendSymbol(const XmlAttributes& attributes);
    void flushText();

    // Fields and alternate content nested deeper than this are damage: a deeper field is read as
    // one whose result never comes, deeper alternate content is left out.
    static constexpr std::size_t kMaxNesting = 64;
    // A field instruction is a line; a longer one is damage and is cut.
    static constexpr qsizetype kMaxInstruction = 4096;

    // Fields.
    void fieldChar(QStringView type);
    void readInstruction();
    void startSimpleField();
    void endSimpleField();
    // A field with the instruction has ended: a SYMBOL field whose result was empty shows its
    // character.
    void fieldEnded(const QString& instruction, quint64 contentBefore);

    // Tables.
    void startTable();
    void sendTableStart();
    void readGrid();
    void readRowProperties();
    void readCellProperties();
    void endCell();
    void endTable();

    // Pictures.
    void startPicture();
    void endPicture();
    void sendPicture(const WordRelationships::Target* target, const PendingPicture& picture);

    // Alternate content.
    void startAlternateBranch(bool choice);

    // Equations, read as linear text in the formats of their runs.
    struct EquationStyle {
        WordRunProperties direct;
        QString styleId;
    };
    void readEquation();
    void sendEquation(const LinearMath::Linear& equation, const std::vector<EquationStyle>& styles);

    const WordReader::Parts& m_parts;
    const WordStyles& m_styles;
    WordNumbering& m_numbering;
    const QHash<QString, WordRelationships::Target>& m_relationships;
    WordPropertyReader& m_properties;
    TextSink& m_sink;
    QStringList& m_notes;
    XmlReader m_xml;

    // The paragraph being read.
    const WordStyles::ParagraphStyle* m_paragraphStyle = nullptr;
    ParagraphFormat m_paragraphFormat;
    WordPropertyReader::Extras m_paragraphExtras;
    int m_numberingId = 0;
    int m_numberingLevel = 0;
    // A paragraph has ended, but whether its end is a paragraph's, a cell's or the document's
    // shows only with what comes next.
    std::optional<ParagraphFormat> m_pendingEnd;
    bool m_paragraphOpen = false; // something was sent since the last end

    // The run being read.
    WordRunProperties m_runDirect;
    WordPropertyReader::Extras m_runExtras;
    RunFormat m_runFormat;
    quint64 m_generation = 0;
    bool m_runFormatDirty = true;
    bool m_runHidden = false;
    bool m_symbolText = false; // the run's font is Symbol-encoded
    bool m_inText = false;     // inside w:t or m:t
    QString m_pending;
    quint64 m_pendingGeneration = 0;

    // Complex fields and w:fldSimple: for each one open, its instruction, whether it has
    // reached its result (a simple field is all result), and how much content came before it.
    struct OpenField {
        QString instruction;
        bool showing = false;
        quint64 contentBefore = 0;
    };
    std::vector<OpenField> m_fields;
    int m_fieldOverflow = 0;
    int m_fieldsHiding = 0; // open fields still in their instruction
    std::vector<OpenField> m_simpleFields;
    int m_simpleFieldOverflow = 0;
    quint64 m_contentCount = 0; // pieces of content (text, pictures) sent or pending so far

    // Tables: only the outermost is a table; those inside its cells are flattened.
    int m_tableDepth = 0;
    bool m_tableStarted = false;
    std::vector<int> m_grid;
    CellSpan m_cellSpan;

    PendingPicture m_picture;
    std::vector<bool> m_alternates; // whether each open mc:AlternateContent took a branch
    int m_mathShift = 0;            // an equation's text being given is raised (1) or lowered (2)
};

} // namespace Quorvandel
