// The tables and pictures of the body.
#include "text/office/OfficeMath.h"
#include "text/office/OfficeParts.h"
#include "text/office/WordBodyReader.h"

#include <algorithm>

namespace Quorvandel {

using WordXml::mainAttribute;
using WordXml::Ns;

void WordBodyReader::startTable() {
    if (++m_tableDepth > 1) {
        // A table in a cell is read as paragraphs of that cell.
        return;
    }
    flushText();
    // The table follows the paragraph before it, once that has ended.
    if (m_pendingEnd)
        sendPendingEnd();
    else if (m_paragraphOpen)
        breakParagraph();
    m_tableStarted = false;
    m_grid.clear();
}

void WordBodyReader::sendTableStart() {
    m_tableStarted = true;
    m_sink.tableStart(m_grid);
}

void WordBodyReader::readGrid() {
    const bool own = m_tableDepth == 1 && !m_tableStarted;
    while (m_xml.readNextStartElement()) {
        if (own && m_xml.name() == u"gridCol" &&
            WordXml::namespaceOf(m_xml.namespaceUri()) == Ns::Main && m_grid.size() < 1000) {
            const auto width = WordXml::twips(mainAttribute(m_xml.attributes(), u"w"));
            m_grid.push_back(width ? int(std::clamp<qint64>(*width, 0, 1'000'000)) : 0);
        }
        m_xml.skipCurrentElement();
    }
}

// A row whose deletion was tracked is left out whole, as accepting the deletion does.
void WordBodyReader::readRowProperties() {
    bool deleted = false;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"del" && WordXml::namespaceOf(m_xml.namespaceUri()) == Ns::Main)
            deleted = true;
        m_xml.skipCurrentElement();
    }
    if (!deleted || m_tableDepth != 1)
        return;
    // Past the rest of the row, its end included.
    for (int depth = 1; depth > 0 && !m_xml.atEnd();) {
        const XmlReader::TokenType token = m_xml.readNext();
        if (token == XmlReader::StartElement)
            ++depth;
        else if (token == XmlReader::EndElement)
            --depth;
    }
}

void WordBodyReader::readCellProperties() {
    const bool own = m_tableDepth == 1;
    while (m_xml.readNextStartElement()) {
        if (own && WordXml::namespaceOf(m_xml.namespaceUri()) == Ns::Main) {
            const XmlAttributes attributes = m_xml.attributes();
            if (m_xml.name() == u"gridSpan") {
                const auto span = WordXml::number(mainAttribute(attributes, u"val"));
                m_cellSpan.columns = span ? int(std::clamp<qint64>(*span, 1, 1000)) : 1;
            } else if (m_xml.name() == u"vMerge") {
                m_cellSpan.continuesAbove = mainAttribute(attributes, u"val") != u"restart";
            }
        }
        m_xml.skipCurrentElement();
    }
}

void WordBodyReader::endCell() {
    flushText();
    if (!m_tableStarted)
        sendTableStart();
    ParagraphFormat format = m_pendingEnd.value_or(m_paragraphFormat);
    m_pendingEnd.reset();
    m_paragraphOpen = false;
    m_sink.cellEnd(format, m_cellSpan);
    m_cellSpan = CellSpan{};
}

void WordBodyReader::endTable() {
    if (m_tableDepth == 0)
        return;
    if (--m_tableDepth > 0)
        return;
    flushText();
    if (!m_tableStarted)
        return; // a table without rows shows nothing
    // Paragraphs outside the table's cells (damage) end before the table does.
    if (m_pendingEnd)
        sendPendingEnd();
    else if (m_paragraphOpen)
        breakParagraph();
    m_sink.tableEnd();
    m_tableStarted = false;
}

void WordBodyReader::startPicture() {
    if (m_picture.depth++ == 0) {
        m_picture.id.clear();
        m_picture.linked = false;
        m_picture.twips = {};
        m_picture.equation.clear();
    }
}

void WordBodyReader::endPicture() {
    if (m_picture.depth == 0 || --m_picture.depth > 0)
        return;
    // A picture that stands for an equation reads as the equation.
    if (!m_picture.equation.isEmpty()) {
        const LinearMath::Linear equation = OfficeMath::readEquationXml(m_picture.equation);
        if (!equation.isEmpty()) {
            sendEquation(equation, {{m_runDirect, m_runExtras.styleId}});
            return;
        }
    }
    // A drawing without a picture (a shape, a chart) shows nothing.
    if (m_picture.id.isEmpty() || !shown())
        return;
    const auto target = m_relationships.constFind(m_picture.id);
    sendPicture(target == m_relationships.cend() ? nullptr : &*target, m_picture);
}

void WordBodyReader::sendPicture(const WordRelationships::Target* target,
                                 const PendingPicture& picture) {
    EmbeddedPicture embedded;
    if (target && (target->external || picture.linked)) {
        embedded = OfficeParts::linkedPicture(target->written, picture.twips, m_notes);
    } else {
        const QString partName = target ? target->partName : QString();
        const QByteArray bytes =
            !partName.isEmpty() && m_parts.part ? m_parts.part(partName) : QByteArray();
        embedded = OfficeParts::picture(bytes, partName.isEmpty() ? picture.id : partName,
                                        picture.twips, m_notes);
    }
    beginContent();
    flushText();
    m_sink.picture(embedded, m_runFormat);
}

} // namespace Quorvandel
