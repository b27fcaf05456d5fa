#include "text/office/WordBodyReader.h"

#include "text/SymbolField.h"
#include "text/SymbolTable.h"
#include "text/office/OfficeParts.h"

#include <algorithm>

namespace Quorvandel {

namespace {

using WordXml::mainAttribute;
using WordXml::Ns;

// A VML style's "width:453.5pt;height:30.35pt" as a size.
QSize vmlSize(QStringView style) {
    int width = 0;
    int height = 0;
    for (QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView key = declaration.first(colon).trimmed();
        const std::optional<int> length = OfficeParts::lengthToTwips(declaration.sliced(colon + 1));
        if (!length)
            continue;
        if (key == u"width")
            width = *length;
        else if (key == u"height")
            height = *length;
    }
    return {width, height};
}

// Elements of the main vocabulary whose content is no text of the body: deleted and moved-away
// text, deleted field instructions, text boxes, note and comment references, the reading shown
// above ruby text, and properties this reader does not take.
bool isLeftOut(QStringView name) {
    static constexpr QStringView kLeftOut[] = {
        u"del",
        u"moveFrom",
        u"delText",
        u"delInstrText",
        u"txbxContent",
        u"rt",
        u"footnoteReference",
        u"endnoteReference",
        u"commentReference",
        u"sdtPr",
        u"sdtEndPr",
        u"tblPr",
        u"tblPrEx",
        u"sectPr",
        u"rPrChange",
        u"pPrChange",
    };
    return std::find(std::begin(kLeftOut), std::end(kLeftOut), name) != std::end(kLeftOut);
}

// Whether a mc:Choice needs only vocabularies whose content this reader takes as Word writes it
// (shapes and groups of the drawing layer, equations); other choices fall back to the next branch.
bool isReadableChoice(QStringView needed) {
    static constexpr QStringView kReadable[] = {u"wps", u"wpg", u"wp14", u"w14",
                                                u"w15", u"a14", u"m"};
    for (QStringView prefix : needed.split(u' ', Qt::SkipEmptyParts)) {
        if (std::find(std::begin(kReadable), std::end(kReadable), prefix) == std::end(kReadable))
            return false;
    }
    return true;
}

} // namespace

QString WordBodyReader::read() {
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case XmlReader::StartElement:
            startElement();
            break;
        case XmlReader::EndElement:
            endElement();
            break;
        case XmlReader::Characters:
            if (m_inText && !m_xml.text().isEmpty() && shown())
                appendText(m_xml.text());
            break;
        default:
            break;
        }
    }
    if (m_xml.hasError())
        return OfficeParts::brokenPart(QStringLiteral("word/document.xml"), m_xml);
    flushText();
    if (m_tableDepth > 0) {
        // A table that never closed can only be damage; what it held stays.
        m_tableDepth = 1;
        endTable();
    }
    m_sink.documentEnd(m_pendingEnd.value_or(m_paragraphFormat));
    return {};
}

void WordBodyReader::startElement() {
    const QStringView name = m_xml.name();
    switch (WordXml::namespaceOf(m_xml.namespaceUri())) {
    case Ns::Main:
        startMainElement(name);
        return;
    case Ns::Compatibility:
        if (name == u"AlternateContent") {
            if (m_alternates.size() >= kMaxNesting)
                m_xml.skipCurrentElement();
            else
                m_alternates.push_back(false);
        } else if (name == u"Choice" || name == u"Fallback") {
            startAlternateBranch(name == u"Choice");
        }
        return;
    case Ns::Drawing:
        if (name == u"extent" && m_picture.depth > 0 && m_picture.twips.isEmpty()) {
            const XmlAttributes attributes = m_xml.attributes();
            const auto cx = WordXml::number(attributes.value(QLatin1String("cx")));
            const auto cy = WordXml::number(attributes.value(QLatin1String("cy")));
            if (cx && cy)
                m_picture.twips = {OfficeParts::emuToTwips(*cx), OfficeParts::emuToTwips(*cy)};
        }
        return;
    case Ns::DrawingMain:
        if (name == u"blip" && m_picture.depth > 0 && m_picture.id.isEmpty()) {
            const XmlAttributes attributes = m_xml.attributes();
            QStringView id = WordXml::attribute(attributes, Ns::Relationships, u"embed");
            m_picture.linked = id.isEmpty();
            if (id.isEmpty())
                id = WordXml::attribute(attributes, Ns::Relationships, u"link");
            m_picture.id = id.toString();
        }
        return;
    case Ns::WordShape:
        // A text box's text is not text of the body: LibreOffice leaves it out of the text too.
        if (name == u"txbx")
            m_xml.skipCurrentElement();
        return;
    case Ns::Vml:
        if (name == u"shape" && m_picture.depth > 0 && m_picture.equation.isEmpty())
            m_picture.equation = m_xml.attributes().value(QLatin1String("equationxml")).toString();
        if (name == u"textbox") {
            m_xml.skipCurrentElement();
        } else if (name == u"imagedata" && m_picture.depth > 0 && m_picture.id.isEmpty()) {
            const XmlAttributes attributes = m_xml.attributes();
            QStringView id = WordXml::attribute(attributes, Ns::Relationships, u"id");
            if (id.isEmpty()) {
                for (const XmlAttribute& attribute : attributes) {
                    if (attribute.name() == u"relid")
                        id = attribute.value();
                }
            }
            m_picture.id = id.toString();
        } else if (m_picture.depth > 0 && m_picture.twips.isEmpty()) {
            const QStringView style = m_xml.attributes().value(QLatin1String("style"));
            if (!style.isEmpty())
                m_picture.twips = vmlSize(style);
        }
        return;
    case Ns::Math:
        if (name == u"oMathPara" || name == u"oMath") {
            readEquation();
        } else if (name == u"t") {
            // math text outside any equation (damage) is read as it stands
            m_inText = true;
        } else if (name == u"r") {
            startRun();
        }
        return;
    default:
        return;
    }
}

void WordBodyReader::startMainElement(QStringView name) {
    if (name == u"t") {
        m_inText = true;
    } else if (name == u"r") {
        startRun();
    } else if (name == u"rPr") {
        m_properties.readRun(m_xml, m_runDirect, &m_runExtras);
        runFormatChanged();
    } else if (name == u"p") {
        startParagraph();
    } else if (name == u"pPr") {
        readParagraphProperties();
    } else if (name == u"tab" || name == u"ptab") {
        appendChar(u'\t');
    } else if (name == u"br") {
        const QStringView type = mainAttribute(m_xml.attributes(), u"type");
        // A page or column break starts a new paragraph, as in the RTF reader: the text after
        // it is a line of its own.
        if (type == u"page" || type == u"column") {
            if (shown())
                breakParagraph();
        } else {
            appendChar(0x2028);
        }
    } else if (name == u"cr") {
        appendChar(0x2028);
    } else if (name == u"noBreakHyphen") {
        appendChar(0x2011);
    } else if (name == u"softHyphen") {
        appendChar(0x00AD);
    } else if (name == u"sym") {
        appendSymbol(m_xml.attributes());
    } else if (name == u"fldChar") {
        fieldChar(mainAttribute(m_xml.attributes(), u"fldCharType"));
        m_xml.skipCurrentElement();
    } else if (name == u"instrText") {
        readInstruction();
    } else if (name == u"fldSimple") {
        startSimpleField();
    } else if (name == u"drawing" || name == u"pict" || name == u"object") {
        startPicture();
    } else if (name == u"tbl") {
        startTable();
    } else if (name == u"tblGrid") {
        readGrid();
    } else if (name == u"tr") {
        if (m_tableDepth == 1 && !m_tableStarted)
            sendTableStart();
    } else if (name == u"trPr") {
        readRowProperties();
    } else if (name == u"tc") {
        if (m_tableDepth == 1)
            m_cellSpan = CellSpan{};
    } else if (name == u"tcPr") {
        readCellProperties();
    } else if (isLeftOut(name)) {
        m_xml.skipCurrentElement();
    }
    // Everything else (w:body, w:hyperlink, w:ins, w:moveTo, w:sdt, w:sdtContent, w:smartTag,
    // w:customXml, w:fldSimple, ...) is read through to its content.
}

void WordBodyReader::endElement() {
    const Ns ns = WordXml::namespaceOf(m_xml.namespaceUri());
    const QStringView name = m_xml.name();
    if (ns == Ns::Main) {
        if (name == u"t") {
            m_inText = false;
        } else if (name == u"p") {
            endParagraph();
        } else if (name == u"tc") {
            if (m_tableDepth == 1)
                endCell();
        } else if (name == u"tr") {
            if (m_tableDepth == 1) {
                if (!m_tableStarted)
                    sendTableStart();
                flushText();
                m_sink.rowEnd();
            }
        } else if (name == u"tbl") {
            endTable();
        } else if (name == u"drawing" || name == u"pict" || name == u"object") {
            endPicture();
        } else if (name == u"fldSimple") {
            endSimpleField();
        }
    } else if (ns == Ns::Compatibility && name == u"AlternateContent") {
        if (!m_alternates.empty())
            m_alternates.pop_back();
    } else if (ns == Ns::Math && name == u"t") {
        m_inText = false;
    }
}

void WordBodyReader::startParagraph() {
    flushText();
    sendPendingEnd();
    m_paragraphExtras.clear();
    m_paragraphStyle = &m_styles.paragraphStyle({});
    m_paragraphFormat = m_paragraphStyle->paragraph.format();
    numberingOf(m_paragraphStyle->paragraph);
    m_runDirect = WordRunProperties{};
    m_runExtras.clear();
    runFormatChanged();
}

void WordBodyReader::readParagraphProperties() {
    WordParagraphProperties direct;
    m_paragraphExtras.clear();
    m_properties.readParagraph(m_xml, direct, &m_paragraphExtras);
    m_paragraphStyle = &m_styles.paragraphStyle(m_paragraphExtras.styleId);
    const WordParagraphProperties& style = m_paragraphStyle->paragraph;
    // A numbered paragraph takes the indents of its numbering level where it gives none of its
    // own: over those of its style, unless the style is what numbers it.
    const bool numberedByStyle = !direct.numberingId.has_value();
    WordParagraphProperties named = direct;
    named.inherit(style);
    numberingOf(named);
    const std::optional<WordParagraphProperties> level =
        m_numberingId != 0 ? m_numbering.levelParagraph(m_numberingId, m_numberingLevel)
                           : std::nullopt;
    if (level && !numberedByStyle)
        direct.inherit(*level);
    direct.inherit(style);
    if (level && numberedByStyle)
        direct.inherit(*level);
    m_paragraphFormat = direct.format();
    runFormatChanged();
}

void WordBodyReader::numberingOf(const WordParagraphProperties& paragraph) {
    m_numberingId = paragraph.numberingId.value_or(0);
    m_numberingLevel = paragraph.numberingLevel.value_or(0);
}

// The paragraph's place in its list, counted as the paragraph ends; none outside lists.
ListItem WordBodyReader::countItem() {
    if (m_numberingId == 0)
        return {};
    return m_numbering.count(m_numberingId, m_numberingLevel).value_or(ListItem{});
}

void WordBodyReader::endParagraph() {
    flushText();
    m_inText = false;
    // Accepting the deletion of a paragraph mark joins the paragraph with the next one; a drop
    // cap is the first letter of the next one, in a frame of its own.
    if (m_paragraphExtras.markDeleted || m_paragraphExtras.dropCap)
        return;
    sendPendingEnd();
    m_paragraphFormat.list = countItem();
    m_pendingEnd = m_paragraphFormat;
    m_paragraphOpen = false;
}

void WordBodyReader::sendPendingEnd() {
    if (!m_pendingEnd)
        return;
    m_sink.paragraphEnd(*m_pendingEnd);
    m_pendingEnd.reset();
    m_paragraphOpen = false;
}

void WordBodyReader::breakParagraph() {
    flushText();
    sendPendingEnd();
    // The paragraph's label belongs to its first part; the text after the break is no item.
    ParagraphFormat first = m_paragraphFormat;
    first.list = countItem();
    m_numberingId = 0;
    m_sink.paragraphEnd(first);
    m_paragraphOpen = false;
}

void WordBodyReader::startRun() {
    m_runDirect = WordRunProperties{};
    m_runExtras.clear();
    runFormatChanged();
}

void WordBodyReader::updateRunFormat() {
    m_runFormatDirty = false;
    WordRunProperties run = m_runDirect;
    if (const WordRunProperties* style = m_styles.characterStyle(m_runExtras.styleId))
        run.inherit(*style);
    run.inherit(m_paragraphStyle->run);
    m_runHidden = run.isHidden();
    RunFormat format = run.format();
    if (m_mathShift != 0)
        format.vertical = m_mathShift;
    // Symbol text is read as the characters it stands for, which the document's own face
    // shows; the Symbol font itself is missing from most systems.
    m_symbolText = SymbolTable::isSymbolEncoded(format.family, -1);
    if (m_symbolText)
        format.family = m_styles.paragraphStyle({}).run.family.value_or(QString());
    if (m_generation == 0 || !(format == m_runFormat)) {
        flushText();
        m_runFormat = std::move(format);
        ++m_generation;
    }
}

// Content is coming: the paragraph ended before it, if any, is a paragraph's end.
void WordBodyReader::beginContent() {
    ++m_contentCount;
    if (!m_paragraphOpen) {
        flushText();
        sendPendingEnd();
        m_paragraphOpen = true;
    }
    if (m_pendingGeneration != m_generation) {
        flushText();
        m_pendingGeneration = m_generation;
    }
}

void WordBodyReader::appendText(QStringView text) {
    bool plain = !m_symbolText;
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        plain = c >= 0x20 && c != 0x2029 && c < 0xD800;
    }
    if (plain) {
        beginContent();
        m_pending.append(text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendChar(c);
            appendChar(text[++i].unicode());
            continue;
        }
        if (QChar::isSurrogate(c))
            appendChar(QChar::ReplacementCharacter);
        else if (c == u'\n' || c == u'\r')
            appendChar(u' ');
        else if (c == 0x2029)
            appendChar(0x2028);
        else
            appendChar(c);
    }
}

void WordBodyReader::appendChar(char16_t ch) {
    if (!shown())
        return;
    if (m_symbolText) {
        if (ch >= 0x20 && ch < 0x100)
            ch = SymbolTable::toUnicode(static_cast<unsigned char>(ch));
        else if (SymbolTable::isPrivateUseGlyph(ch))
            ch = SymbolTable::toUnicode(static_cast<unsigned char>(ch - 0xF000));
    }
    // Characters that would end a paragraph, stand for a picture or mark a frame in a document
    // have no place in text.
    if ((ch < 0x20 && ch != u'\t') || ch == 0xFFFC || ch == 0xFDD0 || ch == 0xFDD1)
        return;
    beginContent();
    m_pending.append(QChar(ch));
}

// w:sym: a character of a font given by its number. In the Symbol font it is read as the
// character the glyph stands for; in a picture font (Wingdings ...) it keeps that font.
void WordBodyReader::appendSymbol(const XmlAttributes& attributes) {
    bool ok = false;
    const uint code = mainAttribute(attributes, u"char").toUInt(&ok, 16);
    if (!ok || code > 0xFFFF || !shown())
        return;
    const QString face = mainAttribute(attributes, u"font").toString();
    if (face.isEmpty() || SymbolTable::isSymbolEncoded(face, -1)) {
        const bool symbolText = m_symbolText;
        m_symbolText = m_symbolText || !face.isEmpty();
        appendChar(static_cast<char16_t>(code));
        m_symbolText = symbolText;
        return;
    }
    const RunFormat around = m_runFormat;
    RunFormat inFace = around;
    inFace.family = face;
    flushText();
    m_runFormat = inFace;
    ++m_generation;
    appendChar(static_cast<char16_t>(code));
    flushText();
    m_runFormat = around;
    ++m_generation;
}

void WordBodyReader::flushText() {
    if (m_pending.isEmpty())
        return;
    m_sink.text(m_pending, m_runFormat, m_pendingGeneration);
    m_pending.resize(0); // keeps the buffer for the next run
}

// A complex field shows its result, the runs between "separate" and "end"; its instruction,
// before "separate", is not text. Fields nest: text shows only when every open field shows its
// result.
void WordBodyReader::fieldChar(QStringView type) {
    if (type == u"begin") {
        flushText();
        ++m_fieldsHiding;
        if (m_fields.size() < kMaxNesting)
            m_fields.push_back({QString(), false, m_contentCount});
        else
            ++m_fieldOverflow;
    } else if (type == u"separate") {
        if (m_fieldOverflow == 0 && !m_fields.empty() && !m_fields.back().showing) {
            m_fields.back().showing = true;
            --m_fieldsHiding;
        }
    } else if (type == u"end") {
        flushText();
        if (m_fieldOverflow > 0) {
            --m_fieldOverflow;
            --m_fieldsHiding;
        } else if (!m_fields.empty()) {
            if (!m_fields.back().showing)
                --m_fieldsHiding;
            const OpenField ended = std::move(m_fields.back());
            m_fields.pop_back();
            fieldEnded(ended.instruction, ended.contentBefore);
        }
    }
}

// The instruction of the innermost field, while that field has not reached its result.
void WordBodyReader::readInstruction() {
    const QString text = m_xml.readElementText(XmlReader::SkipChildElements);
    if (m_fieldOverflow > 0 || m_fields.empty() || m_fields.back().showing)
        return;
    QString& instruction = m_fields.back().instruction;
    instruction.append(text.first(std::min(text.size(), kMaxInstruction - instruction.size())));
}

void WordBodyReader::startSimpleField() {
    if (m_simpleFields.size() >= kMaxNesting) {
        ++m_simpleFieldOverflow;
        return;
    }
    const QStringView instruction = mainAttribute(m_xml.attributes(), u"instr");
    m_simpleFields.push_back(
        {instruction.first(std::min(instruction.size(), kMaxInstruction)).toString(), true,
         m_contentCount});
}

void WordBodyReader::endSimpleField() {
    if (m_simpleFieldOverflow > 0) {
        --m_simpleFieldOverflow;
        return;
    }
    if (m_simpleFields.empty())
        return;
    const OpenField ended = std::move(m_simpleFields.back());
    m_simpleFields.pop_back();
    fieldEnded(ended.instruction, ended.contentBefore);
}

void WordBodyReader::fieldEnded(const QString& instruction, quint64 contentBefore) {
    if (m_contentCount != contentBefore || !shown())
        return;
    // Word writes no code page into a document; its codes of one byte are of Windows' Latin page.
    const std::optional<SymbolField::Character> symbol = SymbolField::character(instruction, 1252);
    if (!symbol)
        return;
    const RunFormat around = m_runFormat;
    RunFormat shownIn = around;
    if (!symbol->face.isEmpty())
        shownIn.family = symbol->face;
    if (symbol->pointSize > 0)
        shownIn.pointSize = symbol->pointSize;
    const bool symbolText = m_symbolText;
    m_symbolText = false; // the character is what it is, whatever the run's font
    if (!(shownIn == around)) {
        flushText();
        m_runFormat = shownIn;
        ++m_generation;
    }
    for (const QChar c : symbol->text)
        appendChar(c.unicode());
    if (!(shownIn == around)) {
        flushText();
        m_runFormat = around;
        ++m_generation;
    }
    m_symbolText = symbolText;
}

void WordBodyReader::startAlternateBranch(bool choice) {
    if (m_alternates.empty())
        return; // outside alternate content: read as it stands
    if (m_alternates.back() ||
        (choice && !isReadableChoice(m_xml.attributes().value(QLatin1String("Requires"))))) {
        m_xml.skipCurrentElement();
        return;
    }
    m_alternates.back() = true;
}

} // namespace Quorvandel
