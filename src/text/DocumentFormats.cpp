/*
 * Keeps one table that ties a file kind to its extension, dialog texts, reader and writer, and
 * answers lookups by kind or by path from it. Small adapters give the RTF, plain text and office
 * package code the common Reader signatures, and rows point at the shared readers built from them.
 * The table is built on the first call and lives until the program ends, so callers may keep
 * references and pointers to rows. The lists of extensions shown in messages are computed from the
 * rows' flags.
 */
#include "text/DocumentFormats.h"

#include "platform/FileNames.h"
#include "text/FormattedLines.h"
#include "text/office/OfficeDocuments.h"
#include "text/office/OpenDocumentWriter.h"
#include "text/office/WordWriter.h"
#include "text/plain/PlainText.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QTextDocument>

#include <array>

namespace Quorvandel {

namespace DocumentFormats {
namespace {

template <typename Target>
bool fromRtf(const QByteArray& bytes, Target& target, QStringList& notes) {
    // A loader passes one list to several readers in turn, so what an earlier attempt left there
    // must not remain.
    notes.clear();
    return RtfReader::fromRtf(bytes, target);
}

template <typename Target>
bool fromPlainText(const QByteArray& bytes, Target& target, QStringList& notes) {
    notes.clear();
    return PlainText::fromPlainText(bytes, target);
}

// One adapter serves both .docx and .odt: bytes that are not a package give false before target or
// notes are touched. Past that check the answer is true, so a damaged package can only be reported
// by an exception and no other reader is tried on it.
template <typename Target>
bool fromOfficePackage(const QByteArray& bytes, Target& target, QStringList& notes) {
    if (!OfficeDocuments::isPackage(bytes))
        return false;
    OfficeDocuments::read(bytes, target, notes);
    return true;
}

// The -1 means "not this kind" and is distinct from 0, a valid count for an empty document.
int officePackageLines(const QByteArray& bytes) {
    return OfficeDocuments::isPackage(bytes) ? OfficeDocuments::countLines(bytes) : -1;
}

// The .rtf, .lng and .vop rows share this object; a caller that compares reader addresses thus
// tries RTF just once.
const Reader kRtf{fromRtf<QTextDocument>, fromRtf<FormattedLines>, [](const QByteArray& bytes) {
                      return RtfReader::countLines(bytes);
                  }};
const Reader kPlainText{fromPlainText<QTextDocument>, fromPlainText<FormattedLines>,
                        [](const QByteArray& bytes) {
                            return PlainText::countLines(bytes);
                        }};
const Reader kOfficePackage{fromOfficePackage<QTextDocument>, fromOfficePackage<FormattedLines>,
                            officePackageLines};

QByteArray toRtf(const QTextDocument& document) {
    return RtfWriter::toRtf(document);
}

// In the order of the open dialog's entries; the captions are the dialogs' established ones.
const std::array<Format, 7>& table() {
    // The row order matters to lookups too, as they return the first match. Members a row leaves
    // out keep the defaults from Format, so the project row has neither reader nor writer.
    static const std::array<Format, 7> rows{{
        {.kind = Kind::Project,
         .extension = QLatin1StringView(".kvb"),
         .openCaption = QStringLiteral("Файлы проектов (.kvb)"),
         .saveCaption = QStringLiteral("Файлы проектов(.kvb)"),
         .name = QStringLiteral("файлы проектов")},
        {.kind = Kind::Rtf,
         .extension = QLatin1StringView(".rtf"),
         .openCaption = QStringLiteral("RTF файлы (.rtf)"),
         .saveCaption = QStringLiteral("Файлы WORD (.rtf)"),
         .name = QStringLiteral("файлы RTF"),
         .reader = &kRtf,
         .writer = toRtf,
         .keepsFormatting = true,
         .amongTextFiles = true,
         .opensFromCommandLine = true},
        {.kind = Kind::PlainText,
         .extension = QLatin1StringView(".txt"),
         .openCaption = QStringLiteral("Текстовые файлы (.txt)"),
         .saveCaption = QStringLiteral("Текстовые файлы (.txt)"),
         .name = QStringLiteral("текстовые файлы"),
         .reader = &kPlainText,
         .writer = PlainText::encode,
         .writtenAs = QStringLiteral("текст Windows-1251"),
         .amongTextFiles = true},
        {.kind = Kind::LanguageResources,
         .extension = QLatin1StringView(".lng"),
         .openCaption = QStringLiteral("Языковые ресурсы (.lng)"),
         .saveCaption = QStringLiteral("Языковые ресурсы (.lng)"),
         .name = QStringLiteral("языковые ресурсы"),
         .reader = &kRtf,
         .writer = toRtf,
         .keepsFormatting = true},
        {.kind = Kind::QuestionFile,
         .extension = QLatin1StringView(".vop"),
         .openCaption = QStringLiteral("Файлы вопросов (*.vop)"),
         .saveCaption = QStringLiteral("Файлы вопросов (.vop)"),
         .name = QStringLiteral("файлы вопросов"),
         .reader = &kRtf,
         .writer = toRtf,
         .keepsFormatting = true,
         .amongTextFiles = true,
         .opensFromCommandLine = true},
        {.kind = Kind::Word,
         .extension = QLatin1StringView(".docx"),
         .openCaption = QStringLiteral("Документы Word (.docx)"),
         .saveCaption = QStringLiteral("Документ Word (.docx)"),
         .name = QStringLiteral("документы Word (.docx)"),
         .recognisedByContent = true,
         .reader = &kOfficePackage,
         .writer = WordWriter::toWord,
         .writtenAs = QStringLiteral("документ Word"),
         .keepsFormatting = true,
         .amongTextFiles = true,
         .opensFromCommandLine = true},
        {.kind = Kind::OpenDocument,
         .extension = QLatin1StringView(".odt"),
         .openCaption = QStringLiteral("Документы OpenDocument (.odt)"),
         .saveCaption = QStringLiteral("Документ OpenDocument (.odt)"),
         .name = QStringLiteral("документы OpenDocument (.odt)"),
         .recognisedByContent = true,
         .reader = &kOfficePackage,
         .writer = OpenDocumentWriter::toOpenDocument,
         .writtenAs = QStringLiteral("документ OpenDocument"),
         .keepsFormatting = true,
         .amongTextFiles = true,
         .opensFromCommandLine = true},
    }};
    return rows;
}

} // namespace

std::span<const Format> all() {
    return table();
}

const Format& of(Kind kind) {
    for (const Format& format : table()) {
        if (format.kind == kind)
            return format;
    }
    // Reached only if a Kind has no row, which is undefined behaviour: a new enumerator needs its
    // row in table().
    Q_UNREACHABLE();
}

const Format* named(const QString& path) {
    for (const Format& format : table()) {
        if (FileNames::hasExtension(path, format.extension))
            return &format;
    }
    return nullptr;
}

bool is(const QString& path, Kind kind) {
    return FileNames::hasExtension(path, of(kind).extension);
}

// For "a.kvb" the project row is found, but it has no reader, so the .vop row is returned. The
// result therefore has a reader in every case.
const Format& documentFormatOf(const QString& path) {
    const Format* format = named(path);
    return format && format->isDocument() ? *format : editorFormat();
}

const Format& editorFormat() {
    return of(Kind::QuestionFile);
}

std::vector<const Format*> ownFirst() {
    std::vector<const Format*> formats{&editorFormat()};
    for (const Format& format : table()) {
        // Comparing addresses works because both come from the same static table; it keeps the
        // first entry from appearing twice.
        if (&format != &editorFormat())
            formats.push_back(&format);
    }
    return formats;
}

QString extensionList(bool (*which)(const Format& format)) {
    QStringList extensions;
    for (const Format* format : ownFirst()) {
        if (which(*format))
            extensions << QString(format->extension);
    }
    // With no match this gives an empty string and with one the bare extension; takeLast() below
    // needs a non-empty list, and the joining word needs two entries.
    if (extensions.size() < 2)
        return extensions.join(QString());
    const QString last = extensions.takeLast();
    return extensions.join(QStringLiteral(", ")) + QStringLiteral(" или ") + last;
}

QString unwritable(const Format& format) {
    // The flags rule out .txt, which loses formatting, and .lng, which is not among the text
    // files. With the present rows the result is ".vop, .rtf, .docx или .odt".
    const QString instead = extensionList([](const Format& other) {
        return other.writer && other.keepsFormatting && other.amongTextFiles;
    });
    // Both values go into one arg() call, so a percent sign in the first is not taken for a
    // placeholder.
    return QStringLiteral("Программа не записывает %1: сохраните файл как %2.")
        .arg(format.name, instead);
}

} // namespace DocumentFormats

} // namespace Quorvandel
