/*
 * Builds a lookup from relationship id to target and resolves the targets inside the package to
 * full part names. Elements are matched at any depth by name and namespace, and an XML error is
 * reported only after the loop, so `targets` may then already hold some entries.
 */
#include "text/office/WordRelationships.h"

#include "text/office/OfficeParts.h"
#include "text/office/WordXml.h"
#include "text/office/XmlReader.h"

#include <QStringList>
#include <QUrl>

namespace Quorvandel {

namespace WordRelationships {

QString read(const QByteArray& part, QHash<QString, Target>& targets) {
    if (part.isEmpty())
        return {};
    XmlReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement || xml.name() != u"Relationship" ||
            WordXml::namespaceOf(xml.namespaceUri()) != WordXml::Ns::Package)
            continue;
        const XmlAttributes attributes = xml.attributes();
        Target target;
        target.written = attributes.value(QLatin1String("Target")).toString();
        target.external = attributes.value(QLatin1String("TargetMode")) == u"External";
        if (!target.external)
            target.partName = partName(target.written);
        // A repeated id replaces the earlier entry.
        targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
    }
    if (xml.hasError())
        return OfficeParts::brokenPart(QStringLiteral("word/_rels/document.xml.rels"), xml);
    return {};
}

QString partName(QStringView target) {
    // Decoding comes before the split, so escaped slashes and dots count as path syntax too.
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path.replace(u'\\', u'/');
    QStringList segments;
    if (!path.startsWith(u'/'))
        segments << QStringLiteral("word");
    // "../media/a.png" starts as [word], drops to [] at ".." and ends as "media/a.png". A further
    // ".." on the empty list would leave the package and gives an empty name.
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".")
            continue;
        if (segment == u"..") {
            if (segments.isEmpty())
                return {};
            segments.removeLast();
            continue;
        }
        segments << segment;
    }
    return segments.join(u'/');
}

} // namespace WordRelationships

} // namespace Quorvandel
