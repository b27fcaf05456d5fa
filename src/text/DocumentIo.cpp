#include "text/DocumentIo.h"

#include "platform/FileIo.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/RussianNumbers.h"
#include "text/DocumentFormats.h"
#include "text/TransferFailures.h"

#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace Quorvandel {

namespace DocumentIo {
namespace {

using DocumentFormats::Format;
using DocumentFormats::Reader;

// Errors that tell the user what to do about the file or the disk keep their message (the file
// cannot be opened or created, is no file, is too large, the disk is full); other errors of the
// transfer itself are the stream failure.
bool keepsItsMessage(int code) {
    switch (code) {
    case IoError::FileNotFound:
    case IoError::InvalidFileName:
    case IoError::TooManyOpenFiles:
    case IoError::AccessDenied:
    case IoError::DiskFull:
    case IoError::NotARegularFile:
    case IoError::FileTooLarge:
        return true;
    default:
        return false;
    }
}

QByteArray readFile(const QString& path) {
    try {
        return FileIo::readAll(path);
    } catch (const IoError& error) {
        if (keepsItsMessage(error.code()))
            throw;
        throw UserError(TransferFailures::load());
    }
}

// The readers to try on a file, in order: those that know their files by content (a zip package
// is a Word or OpenDocument document whatever its name), then that of the name's format (RTF for
// a name of no known format), then the others; each reader once.
std::vector<const Reader*> readersFor(const QString& path, bool richTextFirst) {
    std::vector<const Reader*> readers;
    const auto add = [&readers](const Reader* reader) {
        if (reader && std::find(readers.begin(), readers.end(), reader) == readers.end())
            readers.push_back(reader);
    };
    for (const Format& format : DocumentFormats::all()) {
        if (format.recognisedByContent)
            add(format.reader);
    }
    add(richTextFirst ? DocumentFormats::editorFormat().reader
                      : DocumentFormats::documentFormatOf(path).reader);
    for (const Format& format : DocumentFormats::all())
        add(format.reader);
    return readers;
}

template <typename Target>
void loadInto(const QString& path, Target& target, bool richTextFirst, QStringList* notes) {
    const QByteArray bytes = readFile(path);
    QStringList read;
    for (const Reader* reader : readersFor(path, richTextFirst)) {
        bool done = false;
        if constexpr (std::is_same_v<Target, QTextDocument>)
            done = reader->toDocument(bytes, target, read);
        else
            done = reader->toLines(bytes, target, read);
        if (done) {
            if (notes)
                *notes = read;
            return;
        }
    }
    throw UserError(TransferFailures::load());
}

void write(const QString& path, const QByteArray& bytes) {
    try {
        FileIo::writeAtomically(path, bytes);
    } catch (const IoError& error) {
        if (keepsItsMessage(error.code()))
            throw;
        throw UserError(TransferFailures::save());
    }
}

} // namespace

void load(const QString& path, QTextDocument& document, QStringList* notes) {
    loadInto(path, document, false, notes);
}

void load(const QString& path, FormattedLines& lines) {
    loadInto(path, lines, false, nullptr);
}

void loadRichText(const QString& path, QTextDocument& document) {
    loadInto(path, document, true, nullptr);
}

int lineCount(const QString& path) {
    const QByteArray bytes = readFile(path);
    for (const Reader* reader : readersFor(path, false)) {
        const int lines = reader->countLines(bytes);
        if (lines >= 0)
            return lines;
    }
    throw UserError(TransferFailures::load());
}

QByteArray encode(const QString& path, const QTextDocument& document) {
    // What another writer gave would be under a name its own program then refuses to open.
    const Format& format = DocumentFormats::documentFormatOf(path);
    if (!format.writer)
        throw UserError(DocumentFormats::unwritable(format));
    return format.writer(document);
}

void save(const QString& path, const QTextDocument& document) {
    write(path, encode(path, document));
}

void saveReadable(const QString& path, const QTextDocument& document, qint64 limit) {
    const QByteArray bytes = encode(path, document);
    if (bytes.size() > limit) {
        throw UserError(QStringLiteral("Документ «%1» не записан: он занял бы %2, а программа "
                                       "открывает документы не больше %3")
                            .arg(shownPath(FileNames::fileNamePart(path)),
                                 RussianNumbers::dataSize(bytes.size()),
                                 RussianNumbers::dataSize(limit)));
    }
    write(path, bytes);
}

void saveAsRtf(const QString& path, const QTextDocument& document) {
    write(path, DocumentFormats::of(DocumentFormats::Kind::Rtf).writer(document));
}

} // namespace DocumentIo

} // namespace Quorvandel
