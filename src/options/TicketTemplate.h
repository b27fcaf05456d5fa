#pragma once

#include "project/ParagraphSettings.h"

#include <QString>

#include <memory>

class QTextCursor;
class QTextDocument;

namespace Quorvandel {

class ProjectRecord;

// What the template preview applies: the three alignment codes and the paragraph settings.
struct TemplateView {
    int captionAlignment = 1;
    int titleAlignment = 0;
    int signatureAlignment = 1;
    ParagraphSettings paragraphs;

    static TemplateView of(const ProjectRecord& rec);
};

// The template of the options dialog: the document its template editor shows, with the state the
// dialog keeps about it (the caption line, the title and signature texts, whether it has been
// prepared for the current project). Generation copies the head and the foot of every ticket out
// of this document, as it stands, with its formatting.
class TicketTemplate {
public:
    // The document belongs to the template editor and outlives this object.
    explicit TicketTemplate(QTextDocument& document);

    QTextDocument& document() { return m_document; }
    const QTextDocument& document() const { return m_document; }

    // "ШАБЛОН: " and the file name without its extension.
    static QString labelFor(const QString& path);
    // What is said of a template file that does not exist.
    static QString missingFileText(const QString& path);

    // The line last rewritten as the caption line, -1 until one has been found.
    int captionLine() const { return m_captionLine; }
    // The texts of the dialog's title and signature fields (refreshLabels() fills them).
    const QString& title() const { return m_title; }
    const QString& signature() const { return m_signature; }
    // Whether the template has been prepared for the current project.
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }

    // Takes the title and signature texts from the document; nothing happens when it is empty.
    void refreshLabels();

    enum class CaptionSource {
        Typed,      // the text was typed: the line remembered in captionLine() is rewritten
        FromPreset, // an item of the list was picked: the caption line is searched for
    };
    // Replaces the text of the caption line with `caption` + " N", in the character format of
    // the line's first character; the line and the one after it take the caption alignment.
    // `projectCaption` is the caption the project holds, the last hint for finding the line.
    // Returns whether a line was rewritten.
    bool rewriteCaptionLine(const QString& caption, CaptionSource source, int captionAlignment,
                            const QString& projectCaption);
    // The caption the caption box takes when the caret rests on `line`,
    // or a null string when that line is not the caption line.
    QString captionAtLine(int line) const;

    // The preview's formats: title lines in the title alignment, the caption line and what follows
    // it up to the "1----" placeholders in the caption alignment, the four placeholder lines with
    // the paragraph settings, the rest in the signature alignment; then the labels are refreshed.
    void applyPreviewFormats(const TemplateView& view);

    // The page-mark preview is shown exactly while the page mark is not hidden. Only the preview
    // lines come or go: the rest of the text and the modified flag stay as they are.
    void showPageMarkPreview(bool shown, int signatureAlignment);
    bool hasPageMarkPreview() const;

    // The preparation for a project: when its template file exists it is loaded, the page-mark
    // preview added unless hidden, the caption line rewritten to the project's caption and the
    // preview formats applied. Sets the ready flag. A missing file empties the document, so that
    // no other project's template stands in for it. Returns whether a file was loaded. A file
    // that cannot be read raises a UserError and leaves the document as it was.
    bool prepare(const ProjectRecord& rec);

    // Why tickets cannot take their heads and feet from this template for the project: its file
    // does not exist ("Файл шаблона не найден: " and the path), or the template holds nothing but
    // blanks and the page-mark preview ("Шаблон пуст: " and the path). Empty when they can.
    QString unusableText(const ProjectRecord& rec) const;

    // Appends the head (lines 0 ... c+1, c the line containing `caption`; line 0
    // alone when none does) at the cursor, which stands at the start of an empty last line, and
    // ends it with a paragraph break. Returns the line of the cursor's document that holds the
    // copy of the caption line (of line 0 when there is none).
    int copyHead(QTextCursor& cursor, const QString& caption) const;
    // Appends an empty line, the line before the signature line when it is not
    // empty, and the signature line, then a paragraph break. A template with no signature line
    // below its head gives the empty line alone. Returns the line of the copied signature, or -1.
    int copyFoot(QTextCursor& cursor, const QString& caption) const;

    // The template as it stands (its text with every format, the caption line, the modified
    // flag), to go back to when the user cancels what was done to it.
    struct Snapshot {
        std::shared_ptr<const QTextDocument> document;
        int captionLine = -1;
        bool modified = false;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

private:
    int headEnd(int captionLine) const;

    QTextDocument& m_document;
    int m_captionLine = -1;
    QString m_title;
    QString m_signature;
    bool m_ready = false;
};

} // namespace Quorvandel
