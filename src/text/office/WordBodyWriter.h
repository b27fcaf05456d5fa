#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <vector>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextImageFormat;
class QTextList;
class QTextTable;

namespace Quorvandel {

// The main part of a Word package (word/document.xml) made of a document, and what the part
// refers to: the lists to number, the pictures to store under word/media and the faces its text
// is in. A run names its face and size only where they are not the document's default font,
// which the styles give.
class WordBodyWriter {
public:
    struct Media {
        QString name; // "image1.png"
        QByteArray bytes;
    };

    explicit WordBodyWriter(const QTextDocument& document);

    QByteArray write();

    const std::vector<const QTextList*>& lists() const { return m_lists; }
    const std::vector<Media>& media() const { return m_media; }
    // The default font's face first.
    const QStringList& faces() const { return m_faces; }

private:
    void frame(const QTextFrame& frame);
    void table(const QTextTable& table);
    void block(const QTextBlock& block);
    void paragraphProperties(const QTextBlock& block, bool breaksPage);
    void runProperties(const QTextCharFormat& format);
    void text(QStringView text);
    void flushText(QString& pending);
    void picture(const QTextImageFormat& format);
    int pictureIndex(const QTextImageFormat& format, QSize& twips);
    int listInstance(const QTextList* list);
    bool startsPage(const QTextBlock& block);
    void sectionProperties();

    const QTextDocument& m_document;
    const QFont m_defaultFont;
    const int m_defaultHalfPoints;
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
    std::vector<const QTextList*> m_lists;
    QHash<const QTextList*, int> m_listInstances;
    std::vector<Media> m_media;
    QHash<QString, int> m_mediaIndex; // by the image's name in the document
    QHash<QString, QSize> m_mediaTwips;
    QStringList m_faces;
    int m_drawings = 0;
    // Where the preview starts a new page: after a page mark and the empty line that follows it.
    bool m_afterMark = false;
    bool m_pageDue = false;
};

} // namespace Quorvandel
