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

// The XML declaration every part begins with, as Word writes it.
inline QString declaration() {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// The bytes of a part that `write` writes after the declaration. The writer writes text, made
// UTF-8 once at the end: its own encoding through a device costs more than the writing.
template <typename Write>
QByteArray written(Write&& write) {
    QString text = declaration();
    QXmlStreamWriter xml(&text);
    write(xml);
    xml.writeEndDocument();
    return text.toUtf8();
}

// Begins a part of WordprocessingML: the root element `root` ("w:document") with the namespaces
// Word declares on it.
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
