#include "text/RtfReader.h"

#include "text/DocumentPictures.h"
#include "text/FormattedLines.h"
#include "text/RtfParser.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace Quorvandel {

namespace RtfReader {
namespace {

QTextBlockFormat blockFormatOf(const RtfParagraphFormat& p) {
    QTextBlockFormat f;
    switch (p.align) {
    case RtfParagraphFormat::Center:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case RtfParagraphFormat::Right:
        f.setAlignment(Qt::AlignRight);
        break;
    case RtfParagraphFormat::Justify:
        f.setAlignment(Qt::AlignJustify);
        break;
    default:
        f.setAlignment(Qt::AlignLeft);
        break;
    }
    using RtfFormat::twipsToPixels;
    if (p.leftIndent != 0)
        f.setLeftMargin(twipsToPixels(p.leftIndent));
    if (p.rightIndent != 0)
        f.setRightMargin(twipsToPixels(p.rightIndent));
    if (p.firstIndent != 0)
        f.setTextIndent(twipsToPixels(p.firstIndent));
    if (p.spaceBefore != 0)
        f.setTopMargin(twipsToPixels(p.spaceBefore));
    if (p.spaceAfter != 0)
        f.setBottomMargin(twipsToPixels(p.spaceAfter));
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            f.setLineHeight(twipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(twipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    return f;
}

QTextCharFormat charFormatOf(const RtfRunFormat& r) {
    QTextCharFormat f;
    // The family as one string, which Qt reads as a list of one: a document's format table is
    // looked up by a hash that takes in a string property but not a list, so that formats
    // differing only in a list of families would all collide (and a file of a few thousand fonts
    // would take minutes to read).
    if (!r.family.isEmpty())
        f.setProperty(QTextFormat::FontFamilies, r.family);
    f.setFontPointSize(r.pointSize);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontStrikeOut(r.strike);
    if (r.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (r.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (r.foreground.isValid())
        f.setForeground(r.foreground);
    if (r.background.isValid())
        f.setBackground(r.background);
    return f;
}

// Documents switch among a few formats over and over (plain, bold, italic ...): each is built
// once and then shared.
class RunFormats {
public:
    const QTextCharFormat& formatFor(const RtfRunFormat& format, quint64 generation) {
        if (generation != m_generation) {
            m_generation = generation;
            m_current = lookUp(format);
        }
        return m_current;
    }
    // The format of the last text, which an empty line that follows keeps.
    const QTextCharFormat& current() const { return m_current; }

private:
    QTextCharFormat lookUp(const RtfRunFormat& format) {
        for (const auto& [run, built] : m_recent) {
            if (run == format)
                return built;
        }
        QTextCharFormat built = charFormatOf(format);
        if (m_recent.size() >= 16)
            m_recent.erase(m_recent.begin());
        m_recent.emplace_back(format, built);
        return built;
    }

    quint64 m_generation = 0;
    QTextCharFormat m_current;
    std::vector<std::pair<RtfRunFormat, QTextCharFormat>> m_recent;
};

QTextImageFormat pictureFormat(const QTextImageFormat& picture, const RtfRunFormat& format) {
    QTextImageFormat image = picture;
    image.merge(charFormatOf(format));
    return image;
}

class DocumentSink : public RtfSink {
public:
    // One edit block for the whole load: outside one, every insertion lays its line out again
    // to place the cursor, which makes long lines quadratic.
    explicit DocumentSink(QTextDocument& document)
        : m_document(document)
        , m_cursor(&document) {
        m_cursor.beginEditBlock();
    }
    ~DocumentSink() override { m_cursor.endEditBlock(); }

    void text(QStringView text, const RtfRunFormat& format, quint64 generation) override {
        m_cursor.insertText(text.toString(), m_formats.formatFor(format, generation));
    }

    void picture(const RtfPicture& picture, const RtfRunFormat& format) override {
        m_cursor.insertImage(
            pictureFormat(DocumentPictures::add(m_document, picture, m_pictureBudget), format));
    }

    void paragraphEnd(const RtfParagraphFormat& format) override {
        m_cursor.setBlockFormat(blockFormat(format));
        // An empty line keeps the size of the text before it.
        m_cursor.insertBlock(m_cachedBlock, m_formats.current());
    }

    void documentEnd(const RtfParagraphFormat& format) override {
        m_cursor.setBlockFormat(blockFormat(format));
        if (m_cursor.block().length() == 1)
            m_cursor.setBlockCharFormat(m_formats.current());
    }

private:
    const QTextBlockFormat& blockFormat(const RtfParagraphFormat& format) {
        if (!m_hasBlock || !(format == m_cachedParagraph)) {
            m_cachedParagraph = format;
            m_cachedBlock = blockFormatOf(format);
            m_hasBlock = true;
        }
        return m_cachedBlock;
    }

    QTextDocument& m_document;
    QTextCursor m_cursor;
    RunFormats m_formats;
    DocumentPictures::PixelBudget m_pictureBudget;
    RtfParagraphFormat m_cachedParagraph;
    QTextBlockFormat m_cachedBlock;
    bool m_hasBlock = false;
};

// Builds what DocumentSink builds, as lines: the same text in the same character formats.
// Paragraph formats are not kept.
class LineSink : public RtfSink {
public:
    explicit LineSink(FormattedLines& lines)
        : m_lines(lines) {}

    void text(QStringView text, const RtfRunFormat& format, quint64 generation) override {
        m_lines.appendText(text, m_formats.formatFor(format, generation));
    }
    void picture(const RtfPicture& picture, const RtfRunFormat& format) override {
        const DocumentPictures::Picture shown = DocumentPictures::fromRtf(picture, m_pictureBudget);
        m_lines.appendPicture(pictureFormat(shown.format, format), shown.image);
    }
    void paragraphEnd(const RtfParagraphFormat&) override { m_lines.endLine(); }
    void documentEnd(const RtfParagraphFormat&) override {}

private:
    FormattedLines& m_lines;
    RunFormats m_formats;
    DocumentPictures::PixelBudget m_pictureBudget;
};

// Counts what DocumentSink would build: one block per paragraph end plus the last one.
class LineCounter : public RtfSink {
public:
    void text(QStringView text, const RtfRunFormat&, quint64) override {
        if (!text.isEmpty())
            m_lastHasContent = true;
    }
    void picture(const RtfPicture&, const RtfRunFormat&) override { m_lastHasContent = true; }
    void paragraphEnd(const RtfParagraphFormat&) override {
        ++m_blocks;
        m_lastHasContent = false;
    }
    void documentEnd(const RtfParagraphFormat&) override {}

    int lines() const { return m_blocks + (m_lastHasContent ? 1 : 0); }

private:
    int m_blocks = 0;
    bool m_lastHasContent = false;
};

} // namespace

bool fromRtf(QByteArrayView rtf, QTextDocument& document) {
    if (!RtfParser::hasHeader(rtf))
        return false;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        DocumentSink sink(document);
        RtfParser::parse(rtf, sink);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return true;
}

bool fromRtf(QByteArrayView rtf, FormattedLines& lines) {
    if (!RtfParser::hasHeader(rtf))
        return false;
    lines.clear();
    LineSink sink(lines);
    RtfParser::parse(rtf, sink);
    return true;
}

int countLines(QByteArrayView rtf) {
    if (!RtfParser::hasHeader(rtf))
        return -1;
    LineCounter counter;
    RtfParser::parse(rtf, counter);
    return counter.lines();
}

} // namespace RtfReader

} // namespace Quorvandel
