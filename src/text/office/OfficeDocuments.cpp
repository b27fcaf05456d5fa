/*
 * Reads a zip archive's document as a stream of events for a TextSink, with the reader chosen by
 * the kind the package reports. Both read overloads go through readInto, which records the events
 * and replays them into the target's builder after the reading has succeeded. A UserError raised
 * while reading therefore leaves the target and the caller's notes unchanged. countLines has no
 * target to protect, so its events go straight to the counter.
 */
#include "text/office/OfficeDocuments.h"

#include "platform/UserError.h"
#include "text/TextBuilders.h"
#include "text/TextRecording.h"
#include "text/office/OfficePackage.h"
#include "text/office/OpenDocumentReader.h"
#include "text/office/WordReader.h"

namespace Quorvandel {

namespace OfficeDocuments {
namespace {

// The callback holds a reference to the package, so the parts must not be used after it is gone.
// readPackage keeps the package as a local until the reader returns.
template <typename Parts>
void giveParts(Parts& parts, OfficePackage& package) {
    parts.part = [&package](const QString& name) {
        return package.part(name);
    };
}

// Gives the sink the document's events; raises UserError on any failure, after which the sink
// may hold part of them.
void readPackage(const QByteArray& bytes, TextSink& sink, QStringList& notes) {
    OfficePackage package(bytes);
    QString error;
    switch (package.kind()) {
    case OfficePackage::Kind::Word: {
        const QString main = package.wordDocumentPart();
        const qsizetype slash = main.lastIndexOf(u'/');
        // For "word/document.xml" the slash is at 4, the folder is "word/" and the relationships
        // are in "word/_rels/document.xml.rels". Without a slash the index is -1, so the folder is
        // empty and mid(0) gives the whole name.
        const QString folder = main.left(slash + 1); // "word/"
        WordReader::Parts parts;
        parts.document = package.part(main);
        parts.relationships = package.part(folder + QStringLiteral("_rels/") + main.mid(slash + 1) +
                                           QStringLiteral(".rels"));
        parts.styles = package.part(folder + QStringLiteral("styles.xml"));
        parts.numbering = package.part(folder + QStringLiteral("numbering.xml"));
        giveParts(parts, package);
        WordReader::Result result = WordReader::read(std::move(parts), sink);
        error = result.error;
        notes += result.notes;
        break;
    }
    case OfficePackage::Kind::OpenDocument: {
        OpenDocumentReader::Parts parts;
        parts.content = package.part(QStringLiteral("content.xml"));
        parts.styles = package.part(QStringLiteral("styles.xml"));
        giveParts(parts, package);
        OpenDocumentReader::Result result = OpenDocumentReader::read(std::move(parts), sink);
        error = result.error;
        notes += result.notes;
        break;
    }
    case OfficePackage::Kind::Unknown:
        error = QStringLiteral("Файл — zip-архив, но не документ Word (.docx) и не документ "
                               "OpenDocument (.odt).");
        break;
    }
    // The notes have been added by now, so on failure the list may hold some. readInto passes a
    // list of its own for this reason.
    if (!error.isEmpty())
        throw UserError(error);
}

// Reads the whole document before the target is touched.
template <typename Target>
void readInto(const QByteArray& bytes, Target& target, QStringList& notes,
              void (*build)(Target&, const TextBuilders::Reading&)) {
    TextRecording recording;
    QStringList read;
    readPackage(bytes, recording, read);
    if (recording.widestRow() > kMaxTableColumns) {
        read << QStringLiteral("Таблица шире %1 столбцов: ячейки после %1-го столбца показаны в "
                               "последнем столбце.")
                    .arg(kMaxTableColumns);
    }
    build(target, [&recording](TextSink& sink) { recording.replay(sink); });
    notes += read;
}

} // namespace

bool isPackage(QByteArrayView bytes) {
    return OfficePackage::looksLikeZip(bytes);
}

void read(const QByteArray& bytes, QTextDocument& document, QStringList& notes) {
    readInto(bytes, document, notes, &TextBuilders::buildDocument);
}

void read(const QByteArray& bytes, FormattedLines& lines, QStringList& notes) {
    readInto(bytes, lines, notes, &TextBuilders::buildLines);
}

// The notes are dropped, but a failure still raises UserError.
int countLines(const QByteArray& bytes) {
    QStringList notes;
    return TextBuilders::countLines([&](TextSink& sink) { readPackage(bytes, sink, notes); });
}

} // namespace OfficeDocuments

} // namespace Quorvandel
