#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Quorvandel {

// A zip archive written by the test, as Word and OpenDocument documents are: each part deflated
// (or stored), under its name. A part may claim an unpacked size other than its own, as a hostile
// archive does.
class ZipFixture {
public:
    ZipFixture& add(const QString& name, const QByteArray& bytes);
    ZipFixture& addStored(const QString& name, const QByteArray& bytes);
    ZipFixture& addClaiming(const QString& name, const QByteArray& bytes, quint64 claimedSize);
    QByteArray bytes() const;

private:
    struct Part {
        QString name;
        QByteArray bytes;
        bool stored = false;
        quint64 claimed = 0; // 0: the real size
    };
    QList<Part> m_parts;
};

// The smallest Word document around a body (the XML inside <w:body>), with optional styles
// (the XML inside <w:styles>) and extra parts (pictures) with their relationships
// (<Relationship .../> elements of word/_rels/document.xml.rels).
QByteArray wordDocument(const QString& body, const QString& styles = QString(),
                        const QString& relationships = QString(),
                        const QList<std::pair<QString, QByteArray>>& extraParts = {});
// The smallest OpenDocument text around a body (the XML inside <office:text>), with optional
// automatic styles (the XML inside <office:automatic-styles>) and extra parts.
QByteArray openDocument(const QString& body, const QString& automaticStyles = QString(),
                        const QList<std::pair<QString, QByteArray>>& extraParts = {});

} // namespace Quorvandel
