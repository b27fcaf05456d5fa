#include "project/TicketRec.h"

#include "platform/UserError.h"
#include "project/RecordFile.h"
#include "project/RecordPaths.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

QString folderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath();
}

} // namespace

QString TicketRec::defaultTemplatePath(const QString& appDir) {
    return QDir::toNativeSeparators(appDir + QStringLiteral("ShablonFile/DEMO.hbl"));
}

void TicketRec::createDefaults(const QString& appDir) {
    setLIndent(15);
    setRIndent(5);
    setFIndent(5);
    setSBefore(1);
    setSAfter(1);
    setLSpacing(2);
    setCountBil(1);
    setCountVop(1);
    setRCapt(1);
    setRTit(0);
    setRSign(1);
    setCountBilPage(1);
    setTextFontSize(10);
    setOne(false);
    setDubl(true);
    setShabl(false);
    setHide(true);

    m_shablPath = defaultTemplatePath(appDir);
    const Cp1251::Encoded templateBytes = Cp1251::encode(m_shablPath);
    // A folder name the code page cannot hold leaves the field empty rather than garbled.
    setStringBytesAt(ShablFileAt, kPathCapacity,
                     templateBytes.ok() ? templateBytes.bytes.left(kPathCapacity) : QByteArray());

    setCaptName(defaultCaption());
    setTextFontName(defaultFontName());
    for (int i = 0; i < kMaxFiles; ++i) {
        setStringBytesAt(fileAt(i), kPathCapacity, {});
        m_filePaths[i].clear();
    }
    setFileCount(0);
}

void TicketRec::readProject(const QString& fileName) {
    const std::optional<QByteArray> bytes = RecordFile::read(fileName, kSize);
    if (!bytes)
        return;
    overwriteStart(*bytes);
    loadPathsFromFields(folderOf(fileName));
    RecordFile::throwIfShort(*bytes, kSize);
}

void TicketRec::writeProject(const QString& fileName) {
    storePathsInFields(folderOf(fileName));
    RecordFile::write(fileName, bytes());
}

int TicketRec::fileCount() const {
    return std::clamp<qint32>(int32At(FileCountAt), 0, kMaxFiles);
}

QString TicketRec::file(int i) const {
    return isFileIndex(i) ? m_filePaths[i] : QString();
}

void TicketRec::setFile(int i, const QString& fullPath) {
    if (isFileIndex(i))
        m_filePaths[i] = fullPath;
}

void TicketRec::removeFile(int i) {
    const int count = fileCount();
    if (i < 0 || i >= count)
        return;
    for (int k = i; k + 1 < count; ++k) {
        copyStringAt(fileAt(k), fileAt(k + 1), kPathCapacity);
        m_filePaths[k] = m_filePaths[k + 1];
    }
    setStringBytesAt(fileAt(count - 1), kPathCapacity, {});
    m_filePaths[count - 1].clear();
    setFileCount(count - 1);
}

void TicketRec::swapFiles(int i, int j) {
    if (!isFileIndex(i) || !isFileIndex(j) || i == j)
        return;
    swapStringsAt(fileAt(i), fileAt(j), kPathCapacity);
    std::swap(m_filePaths[i], m_filePaths[j]);
}

void TicketRec::loadPathsFromFields(const QString& projectDir) {
    m_shablPath = RecordPaths::resolve(stringAt(ShablFileAt, kPathCapacity), projectDir);
    for (int i = 0; i < kMaxFiles; ++i)
        m_filePaths[i] = RecordPaths::resolve(stringAt(fileAt(i), kPathCapacity), projectDir);
}

void TicketRec::storePathsInFields(const QString& projectDir) {
    // Everything is worked out before a byte changes, so a path that cannot be stored leaves the
    // record as it was.
    std::vector<std::pair<int, QByteArray>> changes;
    const auto plan = [&](int offset, const QString& fullPath) {
        if (RecordPaths::resolve(stringAt(offset, kPathCapacity), projectDir) == fullPath)
            return; // the field already stands for this path: keep its bytes as they are
        changes.emplace_back(offset, fullPath.isEmpty()
                                         ? QByteArray()
                                         : RecordPaths::storedForm(fullPath, projectDir));
    };
    try {
        plan(ShablFileAt, m_shablPath);
    } catch (const UserError&) {
        // A template the project does not use must not keep the project from being saved; its
        // path is then not stored at all rather than stored cut.
        if (shabl())
            throw;
        changes.emplace_back(ShablFileAt, QByteArray());
    }
    for (int i = 0; i < fileCount(); ++i)
        plan(fileAt(i), m_filePaths[i]);
    for (const auto& [offset, stored] : changes)
        setStringBytesAt(offset, kPathCapacity, stored);
}
