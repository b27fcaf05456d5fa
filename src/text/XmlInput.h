#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

namespace Quorvandel {

// An XML reader over a part of a package held in memory. It reads from a device, a piece at a
// time: Qt's reader is about twice as slow when handed a large part at once.
class XmlInput {
public:
    explicit XmlInput(const QByteArray& part) {
        m_buffer.setData(part);
        m_buffer.open(QIODevice::ReadOnly);
        m_xml.setDevice(&m_buffer);
    }
    XmlInput(const XmlInput&) = delete;
    XmlInput& operator=(const XmlInput&) = delete;
    QXmlStreamReader& xml() { return m_xml; }

private:
    QBuffer m_buffer;
    QXmlStreamReader m_xml;
};

} // namespace Quorvandel
