// A whole generation run on any project record, with a template and small question files of
// any bytes: the run never crashes or overflows (the sanitizers watch every sum of indents,
// spacing and sizes), and the tickets it writes are saved as RTF that reads back as the same
// text. RTF carries no control characters but the tab (the writer leaves them out and the reader
// ignores them), so a question file's stray control bytes are the one difference allowed.
//
// Input: the record's 1166 bytes (a shorter input is filled up with zeros), then zero-separated
// parts: the template, then up to 15 question files of up to 4 kB each. The record's entries
// name those files in order; an entry past the last part names a missing file.
#include "OffscreenApplication.h"
#include "generator/RunObserver.h"
#include "generator/TicketComposer.h"
#include "options/TicketTemplate.h"
#include "platform/UserError.h"
#include "project/ProjectRecord.h"
#include "text/DocumentDefaults.h"
#include "text/rtf/RtfReader.h"
#include "text/rtf/RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

using namespace Quorvandel;

namespace {

constexpr qsizetype kMaxPartBytes = 4096;

// The folder the question files and the template are written to, made once for the whole run.
const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    return dir;
}

QString partPath(int part) {
    return folder().filePath(part == 0 ? QStringLiteral("template.hbl")
                                       : QStringLiteral("q%1.vop").arg(part));
}

// Writes the part, or removes what an earlier input left, so that a missing part is a missing
// file.
void writePart(int part, const QByteArray* bytes) {
    QFile file(partPath(part));
    if (!bytes) {
        file.remove();
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(*bytes) != bytes->size())
        std::abort(); // the fuzzer's own folder must take the files
}

QString withoutControlCharacters(QString text) {
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startOffscreenApplication(argc, argv);
    if (!folder().isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray recordBytes = input.first(std::min(input.size(), qsizetype(ProjectRecord::kSize)))
                                 .toByteArray()
                                 .leftJustified(ProjectRecord::kSize, '\0');
    QList<QByteArray> parts;
    if (input.size() > ProjectRecord::kSize) {
        for (const QByteArray& part : input.sliced(ProjectRecord::kSize).toByteArray().split('\0'))
            parts << part.left(kMaxPartBytes);
    }
    parts = parts.mid(0, 1 + ProjectRecord::kMaxFiles);
    for (int part = 0; part <= ProjectRecord::kMaxFiles; ++part)
        writePart(part, part < parts.size() ? &parts[part] : nullptr);

    ProjectRecord rec;
    rec.createDefaults(folder().path() + u'/');
    rec.readFrom(recordBytes, folder().path());
    rec.setTemplatePath(partPath(0));
    for (int i = 0; i < rec.fileCount(); ++i)
        rec.setFile(i, partPath(i + 1));

    QTextDocument templateDocument;
    DocumentDefaults::apply(templateDocument);
    TicketTemplate ticketTemplate(templateDocument);
    QTextDocument document;
    DocumentDefaults::apply(document);
    RunObserver observer;
    try {
        TicketComposer{rec, ticketTemplate, {}, 1}.compose(document, observer,
                                                           rec.fileCount() > 0 ? 0 : -1);
    } catch (const UserError&) {
        return 0; // a question file neither format reads, as the window would say
    }

    const QByteArray written = RtfWriter::toRtf(document);
    QTextDocument again;
    if (!RtfReader::fromRtf(written, again) ||
        again.toRawText() != withoutControlCharacters(document.toRawText()))
        std::abort();
    return 0;
}
