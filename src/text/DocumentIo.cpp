#include "text/DocumentIo.h"

#include "platform/FileIo.h"
#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/RussianNumbers.h"
#include "text/office/OfficeDocuments.h"
#include "text/office/OpenDocumentFonts.h"
#include "text/office/OpenDocumentListWriter.h"
#include "text/plain/PlainText.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QBuffer>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace Quorvandel {

namespace DocumentIo {
namespace {

QString loadFailure() {
    return QStringLiteral("Сбой при Load Stream");
}
QString saveFailure() {
    return QStringLiteral("Сбой при Save Stream");
}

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
        throw UserError(loadFailure());
    }
}

// The format rule: a zip archive is a Word or OpenDocument document whatever its name; otherwise
// a .txt file is read as plain text first, anything else as RTF first; a file that is neither
// fails.
template <typename Target>
void loadInto(const QString& path, Target& target, bool plainTextFirst, QStringList* notes) {
    const QByteArray bytes = readFile(path);
    if (OfficeDocuments::isPackage(bytes)) {
        QStringList read;
        OfficeDocuments::read(bytes, target, read);
        if (notes)
            *notes = read;
        return;
    }
    if (notes)
        notes->clear();
    const bool read =
        plainTextFirst
            ? PlainText::fromPlainText(bytes, target) || RtfReader::fromRtf(bytes, target)
            : RtfReader::fromRtf(bytes, target) || PlainText::fromPlainText(bytes, target);
    if (!read)
        throw UserError(loadFailure());
}

void write(const QString& path, const QByteArray& bytes) {
    try {
        FileIo::writeAtomically(path, bytes);
    } catch (const IoError& error) {
        if (keepsItsMessage(error.code()))
            throw;
        throw UserError(saveFailure());
    }
}

// Qt's own OpenDocument writer, which keeps paragraphs, character formats, tables and pictures;
// the fonts as it needs them spelled out, a styles.xml with the document's default font, and the
// lists written again as OpenDocument has them.
QByteArray toOpenDocument(const QTextDocument& document) {
    const std::unique_ptr<QTextDocument> spelled = OpenDocumentFonts::spelledOut(document);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(spelled.get()))
        throw UserError(saveFailure());
    std::optional<std::vector<PackagePart>> parts = PackageParts::unpack(bytes);
    if (!parts)
        throw UserError(saveFailure());
    OpenDocumentFonts::addDefaultStyle(*parts, document.defaultFont(),
                                       OpenDocumentFonts::facesOf(document));
    OpenDocumentListWriter::addLists(*parts, document);
    bytes = PackageParts::pack(*parts);
    if (bytes.isEmpty())
        throw UserError(saveFailure());
    return bytes;
}

} // namespace

bool isPlainTextPath(const QString& path) {
    return path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

bool isOpenDocumentPath(const QString& path) {
    return path.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive);
}

bool isWordPath(const QString& path) {
    return path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
}

void load(const QString& path, QTextDocument& document, QStringList* notes) {
    loadInto(path, document, isPlainTextPath(path), notes);
}

void load(const QString& path, FormattedLines& lines) {
    loadInto(path, lines, isPlainTextPath(path), nullptr);
}

void loadRichText(const QString& path, QTextDocument& document) {
    loadInto(path, document, false, nullptr);
}

int lineCount(const QString& path) {
    const QByteArray bytes = readFile(path);
    if (OfficeDocuments::isPackage(bytes))
        return OfficeDocuments::countLines(bytes);
    int lines = -1;
    if (isPlainTextPath(path)) {
        lines = PlainText::countLines(bytes);
        if (lines < 0)
            lines = RtfReader::countLines(bytes);
    } else {
        lines = RtfReader::countLines(bytes);
        if (lines < 0)
            lines = PlainText::countLines(bytes);
    }
    if (lines < 0)
        throw UserError(loadFailure());
    return lines;
}

QByteArray encode(const QString& path, const QTextDocument& document) {
    // What is written here would be RTF or text under a Word document's name, which Word then
    // refuses to open.
    if (isWordPath(path)) {
        throw UserError(QStringLiteral("Программа не записывает документы Word (.docx): сохраните "
                                       "файл как .vop, .rtf или .odt."));
    }
    return isPlainTextPath(path)      ? PlainText::encode(document)
           : isOpenDocumentPath(path) ? toOpenDocument(document)
                                      : RtfWriter::toRtf(document);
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
    write(path, RtfWriter::toRtf(document));
}

} // namespace DocumentIo

} // namespace Quorvandel
