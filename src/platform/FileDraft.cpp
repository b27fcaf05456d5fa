#include "platform/FileDraft.h"

#include "platform/FileIo.h"
#include "platform/IoError.h"
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <cstdio>
#endif

namespace Quorvandel {

namespace {

// The end of a draft's name: a dot and six letters or digits.
constexpr int kSuffixLength = 6;
// A record is a path and its length; anything longer is no record of ours.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

QString randomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

bool hasDraftName(const QString& path) {
    static const QRegularExpression kDraftName(QStringLiteral("[^/]\\.[A-Za-z0-9]{6}$"));
    return kDraftName.match(path).hasMatch();
}

// A record holds the draft's path as its length in bytes, a line feed and the path in UTF-8, so
// that a record cut short by a crash is known as such and never read as a shorter path.
QByteArray recordOf(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    return QByteArray::number(bytes.size()) + '\n' + bytes;
}

QString pathOfRecord(const QByteArray& record) {
    const qsizetype end = record.indexOf('\n');
    bool ok = false;
    const qsizetype length = end > 0 ? record.first(end).toLongLong(&ok) : -1;
    if (!ok || record.size() - end - 1 != length)
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8(QByteArrayView(record).sliced(end + 1));
    return utf8.hasError() ? QString() : path;
}

// The records of this process's drafts, in a folder of the user's own that outlives the process.
// The process holds a lock file there for as long as it runs; records beside a lock that no
// running process holds are those of a process that has ended.
class DraftRecords {
public:
    static DraftRecords& ofThisProcess() {
        static DraftRecords records;
        return records;
    }

    // Keeps a record of a draft about to be made; the record's path, empty when none is kept.
    QString add(const QString& draftPath) {
        if (!m_lock)
            return {};
        const QString record = m_folder + QStringLiteral("/%1-%2.draft").arg(m_id).arg(++m_count);
        QFile file(record);
        const QByteArray content = recordOf(draftPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(content) != content.size()) {
            file.remove();
            return {};
        }
        return record;
    }

    void removeAbandoned() const {
        if (m_folder.isEmpty())
            return;
        const QDir folder(m_folder);
        QStringList owners;
        for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files))
            owners << name.chopped(5);
        for (const QString& name : folder.entryList({QStringLiteral("*.draft")}, QDir::Files))
            owners << name.section(u'-', 0, 0);
        owners.removeDuplicates();
        owners.removeAll(m_id);
        for (const QString& owner : std::as_const(owners))
            removeDraftsOf(owner);
    }

private:
    DraftRecords() {
        const QString lasting = PrivateFolder::lasting();
        if (lasting.isEmpty() || !PrivateFolder::make(lasting + QStringLiteral("/drafts")))
            return;
        m_folder = lasting + QStringLiteral("/drafts");
        m_id = QString::number(QRandomGenerator::system()->generate64(), 16);
        auto lock = std::make_unique<QLockFile>(lockPath(m_id));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            m_lock = std::move(lock);
    }

    QString lockPath(const QString& owner) const {
        return m_folder + u'/' + owner + QStringLiteral(".lock");
    }

    void removeDraftsOf(const QString& owner) const {
        // The lock is ours only when its owner no longer runs: a lock is stale only then, however
        // old it is.
        QLockFile lock(lockPath(owner));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            return;
        const QDir folder(m_folder);
        const QFileInfo folderInfo(m_folder);
        for (const QString& name :
             folder.entryList({owner + QStringLiteral("-*.draft")}, QDir::Files)) {
            const QString record = folder.filePath(name);
            QFile file(record);
            const QString draft = file.open(QIODevice::ReadOnly)
                                      ? pathOfRecord(file.read(kMaxRecordBytes))
                                      : QString();
            file.close();
            const QFileInfo info(draft);
            // Only a regular file of the user's, named as a draft, as the record says.
            if (!draft.isEmpty() && hasDraftName(draft) && info.isFile() &&
                !info.isSymbolicLink() && info.ownerId() == folderInfo.ownerId())
                QFile::remove(draft);
            QFile::remove(record);
        }
        lock.unlock();
    }

    QString m_folder; // empty: no records are kept
    QString m_id;
    std::unique_ptr<QLockFile> m_lock; // empty: no records are kept
    int m_count = 0;
};

// Puts `from` in the place of `to`, which may exist; errno is left as the failure's reason.
bool replace(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    // Qt renames only onto a free name: the old file steps aside until the new one is in place.
    if (!QFile::exists(to))
        return QFile::rename(from, to);
    const QString aside = to + u'.' + randomSuffix();
    if (!QFile::rename(to, aside))
        return false;
    if (!QFile::rename(from, to)) {
        QFile::rename(aside, to);
        return false;
    }
    QFile::remove(aside);
    return true;
#endif
}

[[noreturn]] void raiseFor(const QString& path, int savedErrno) {
    QFile file(path);
    FileIo::raise(file, path, savedErrno);
}

} // namespace

FileDraft::FileDraft(const QString& target) {
    const QFileInfo info(target);
    if (target.isEmpty() || info.isDir())
        throw IoError(IoError::InvalidFileName);
    if (FileIo::isSpecialFile(info))
        throw IoError(IoError::NotARegularFile);
    if (info.exists() && !info.isWritable())
        throw IoError(IoError::AccessDenied);
    m_target = info.isSymbolicLink() && info.exists() ? info.canonicalFilePath() : target;
    DraftRecords& records = DraftRecords::ofThisProcess();
    // The name is made here and the file created only when no file has it, so that the record
    // never names a file of someone else's.
    for (int attempt = 0;; ++attempt) {
        m_path = m_target + u'.' + randomSuffix();
        m_record = records.add(m_path);
        QFile file(m_path);
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (info.exists())
                file.setPermissions(QFileInfo(m_target).permissions());
            return;
        }
        const int savedErrno = errno;
        if (!m_record.isEmpty())
            QFile::remove(m_record);
        m_record.clear();
        if (savedErrno == EEXIST && attempt < 100)
            continue;
        m_path.clear();
        // A missing folder is a bad path, not a missing file.
        FileIo::raise(file, target, savedErrno == ENOENT ? ENOTDIR : savedErrno);
    }
}

FileDraft::~FileDraft() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    if (!m_record.isEmpty())
        QFile::remove(m_record);
}

void FileDraft::write(QByteArrayView bytes) {
    QFile file(m_path);
    errno = 0;
    // Unbuffered, so that a failed write is seen here and not when the file is closed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        FileIo::raise(file, m_target, errno);
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError)
        FileIo::raise(file, m_target, errno);
}

void FileDraft::commit() {
    commitTogether({this});
}

void FileDraft::commitTogether(const QList<FileDraft*>& drafts) {
    // What each target was, for putting it back: a copy of it, or nothing when it was not there.
    std::vector<std::unique_ptr<FileDraft>> before(size_t(drafts.size()));
    // When a copy cannot be put back, it stays where it is, for the user, and no longer counts
    // as a draft.
    const auto putBack = [&](qsizetype done) {
        for (qsizetype i = done - 1; i >= 0; --i) {
            if (FileDraft* old = before[size_t(i)].get()) {
                replace(old->m_path, old->m_target);
                old->m_path.clear();
            } else {
                QFile::remove(drafts[i]->m_target);
            }
        }
    };
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        FileDraft& draft = *drafts[i];
        // The last one needs no copy: nothing comes after it that could fail.
        if (i + 1 < drafts.size() && QFileInfo::exists(draft.m_target)) {
            auto restoring = qScopeGuard([&] { putBack(i); });
            auto old = std::make_unique<FileDraft>(draft.m_target);
            QFile::remove(old->m_path);
            errno = 0;
            if (!QFile::copy(draft.m_target, old->m_path))
                raiseFor(draft.m_target, errno);
            before[size_t(i)] = std::move(old);
            restoring.dismiss();
        }
        errno = 0;
        if (!replace(draft.m_path, draft.m_target)) {
            const int savedErrno = errno;
            putBack(i);
            raiseFor(draft.m_target, savedErrno);
        }
        draft.m_path.clear();
        if (!draft.m_record.isEmpty())
            QFile::remove(draft.m_record);
        draft.m_record.clear();
    }
}

void FileDraft::removeAbandoned() {
    DraftRecords::ofThisProcess().removeAbandoned();
}

} // namespace Quorvandel
