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
    // What a run's properties say, in Word's terms.
    struct RunLook {
        QString family;
        int halfPoints = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        int vertical = 0;   // 1 superscript, 2 subscript
        QString foreground; // "RRGGBB"; empty: automatic
        QString background; // empty: none
        bool picture = false;
        bool operator==(const RunLook&) const = default;
    };

    void frame(const QTextFrame& frame);
    void table(const QTextTable& table);
    void block(const QTextBlock& block);
    void paragraphProperties(const QTextBlock& block, bool breaksPage);
    RunLook lookOf(const QTextCharFormat& format) const;
    RunLook lookAt(int formatIndex);
    void runProperties(const RunLook& look);
    void text(QStringView text, QString& pending);
    void flushText(QString& pending);
    void picture(const QTextImageFormat& format);
    int pictureIndex(const QTextImageFormat& format, QSize& twips);
    int listInstance(const QTextList* list);
    bool startsPage(const QTextBlock& block);
    void sectionProperties();

    const QTextDocument& m_document;
    const QFont m_defaultFont;
    const int m_defaultHalfPoints;
    QString m_text; // made UTF-8 once, as WordParts::written() does

    QXmlStreamWriter m_xml;
    const QString m_markLine;
    std::vector<const QTextList*> m_lists;
    QHash<const QTextList*, int> m_listInstances;
    std::vector<Media> m_media;
    QHash<QString, int> m_mediaIndex; // by the image's name in the document
    QHash<QString, QSize> m_mediaTwips;
    QHash<int, RunLook> m_looks; // by the document's format index
    QStringList m_faces;
    int m_drawings = 0;
    // Where the preview starts a new page: after a page mark and the empty line that follows it.
    bool m_afterMark = false;
    bool m_pageDue = false;
};

} // namespace Quorvandel
