#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QXmlStreamReader>

namespace Quorvandel {

// An XML reader over a part of a package held in memory. It reads from a device, a piece at a
// time: Qt's reader is about twice as slow when handed a large part at once.
//
// Qt's reader compares each attribute of an element with all before it, and looks a namespace up
// among all the declarations in force: an element of tens of thousands of attributes takes
// minutes. Before any of it is read, the part is looked over once for an element beyond the
// limits below; the reader then stops there as at a part that is not well-formed, with the line
// and column of that element.
class XmlInput {
public:
    // Attributes on one element, namespace declarations included; a writer's widest element has
    // a few dozen.
    static constexpr int kMaxAttributes = 1000;
    // Namespace declarations in force at one place, on the element and those around it.
    static constexpr int kMaxNamespaces = 1000;

    explicit XmlInput(const QByteArray& part);
    XmlInput(const XmlInput&) = delete;
    XmlInput& operator=(const XmlInput&) = delete;
    QXmlStreamReader& xml() { return m_xml; }

    // Where, in bytes, the first element beyond the limits starts; -1 when there is none. The
    // part is taken in UTF-8 or another encoding that keeps ASCII as it is, or in UTF-16.
    static qsizetype firstElementBeyondLimits(QByteArrayView part);

private:
    QBuffer m_buffer;
    QXmlStreamReader m_xml;
};

} // namespace Quorvandel
