#include "editor/FileDialogs.h"

namespace Quorvandel {

using DocumentFormats::Format;
using DocumentFormats::Kind;

namespace {

std::vector<const Format*> tableOrder() {
    std::vector<const Format*> formats;
    for (const Format& format : DocumentFormats::all())
        formats.push_back(&format);
    return formats;
}

QString pattern(const Format& format) {
    return QLatin1Char('*') + format.extension;
}

// The formats a dialog lists: the open dialog in the table's order, the save dialog with the
// program's own format first, the one a document is saved in unless another is chosen.
std::vector<const Format*> listed(bool save) {
    std::vector<const Format*> formats;
    for (const Format* format : save ? DocumentFormats::ownFirst() : tableOrder()) {
        if (!(save ? format->saveCaption : format->openCaption).isEmpty())
            formats.push_back(format);
    }
    return formats;
}

// The open dialog's union of the documents the editor reads, the program's own format first.
QString textFilesEntry() {
    QStringList patterns;
    for (const Format* format : DocumentFormats::ownFirst()) {
        if (format->amongTextFiles)
            patterns << pattern(*format);
    }
    // The caption as the dialog has always shown it.
    return QStringLiteral("Все текстовые файлы (.vop;.rtf;txt;.docx;.odt)|") +
           patterns.join(QLatin1Char(';'));
}

} // namespace

DialogFilter::DialogFilter(Dialog dialog)
    : m_listsTextFiles(dialog == Dialog::Open) {
    const bool save = dialog == Dialog::Save;
    QStringList parts{QStringLiteral("Все файлы (*.*)|*.*")};
    m_entries.push_back(std::nullopt);
    if (m_listsTextFiles) {
        parts << textFilesEntry();
        m_entries.push_back(std::nullopt);
    }
    for (const Format* format : listed(save)) {
        parts << (save ? format->saveCaption : format->openCaption) + u'|' + pattern(*format);
        m_entries.push_back(format->kind);
    }
    m_text = parts.join(u'|');
}

const DialogFilter& DialogFilter::open() {
    static const DialogFilter filter(Dialog::Open);
    return filter;
}

const DialogFilter& DialogFilter::save() {
    static const DialogFilter filter(Dialog::Save);
    return filter;
}

int DialogFilter::positionOf(Kind kind) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] == kind)
            return int(i) + 1;
    }
    return 0;
}

int DialogFilter::allTextFilesPosition() const {
    return m_listsTextFiles ? 2 : 0;
}

std::optional<Kind> DialogFilter::formatAt(int position) const {
    if (position < 1 || position > int(m_entries.size()))
        return std::nullopt;
    return m_entries[std::size_t(position - 1)];
}

QString DialogFilter::documentExtension(int position) const {
    const std::optional<Kind> kind = formatAt(position);
    const Format& format = kind ? DocumentFormats::of(*kind) : DocumentFormats::editorFormat();
    return format.isDocument() && format.writer
               ? QString(format.extension)
               : QString(DocumentFormats::editorFormat().extension);
}

QStringList DialogFilter::documentSuffixes() const {
    QStringList suffixes;
    for (int position = 1; position <= int(m_entries.size()); ++position)
        suffixes << documentExtension(position).mid(1);
    return suffixes;
}

FileDialogs::FileDialogs() {
    open.filter = DialogFilter::open().text();
    open.filterIndex = DialogFilter::open().allTextFilesPosition();
    save.filter = DialogFilter::save().text();
    save.filterIndex = DialogFilter::save().positionOf(Kind::QuestionFile);
}

void FileDialogs::setFolder(const QString& folder) {
    open.initialDir = folder;
    save.initialDir = folder;
}

} // namespace Quorvandel
