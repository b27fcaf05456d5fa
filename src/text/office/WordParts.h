#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

class QFont;

namespace Quorvandel {

// The parts of a Word package around its text, as Word writes them: the content types, the
// relationships, the styles with the document's default font and the document's properties.
namespace WordParts {

// The bytes of a part that `write` writes, the document ended after it.
template <typename Write>
QByteArray written(Write&& write) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    write(xml);
    xml.writeEndDocument();
    return bytes;
}

// Begins a part of WordprocessingML: the XML declaration and the root element `root` ("w:document")
// with the namespaces Word declares on it.
void startPart(QXmlStreamWriter& xml, const QString& root);
// An empty element whose one attribute is w:val.
void writeValue(QXmlStreamWriter& xml, const QString& name, const QString& value);

// What the package holds, by part: a numbering part or not, and the extensions ("png", "jpeg")
// of the pictures under word/media.
QByteArray contentTypes(bool numbering, const QStringList& pictureExtensions);
QByteArray packageRelationships();
// The document's relationships: its styles, settings, font table and numbering, then one per
// picture, to the named parts under word/media, each with pictureRelationship() of its index.
QByteArray documentRelationships(bool numbering, const QStringList& pictureNames);
QString pictureRelationship(int index);
// The default font of the document's text and its "Normal" paragraph style.
QByteArray styles(const QFont& font);
// Tab stops every `tabTwips` where a paragraph sets none.
QByteArray settings(int tabTwips);
QByteArray fontTable(const QStringList& faces);
QByteArray coreProperties();
QByteArray appProperties();

} // namespace WordParts

} // namespace Quorvandel
