/*
 * Keeps the general settings as packed bytes, each value read and written at its fixed offset, and
 * loads and saves them as one record. The last project's path is the exception: it lives in
 * m_lastProject, is taken from the record after a read, and goes back into it only in
 * writeOptions.
 */
#include "app/OptionsRec.h"

#include "project/RecordFile.h"
#include "project/RecordPaths.h"

void OptionsRec::readOptions(const QString& fileName) {
    const std::optional<QByteArray> bytes = RecordFile::read(fileName, kSize);
    if (!bytes)
        return;
    overwriteStart(*bytes);
    m_lastProject = stringAt(LastProjectAt, kPathCapacity);
    // Comes last, so that when a short file makes this throw, the record and m_lastProject already
    // agree.
    RecordFile::throwIfShort(*bytes, kSize);
}

void OptionsRec::writeOptions(const QString& fileName) {
    // An unchanged path leaves its bytes as they were read; a changed one that cannot be stored is
    // written as empty.
    if (stringAt(LastProjectAt, kPathCapacity) != m_lastProject) {
        setStringBytesAt(LastProjectAt, kPathCapacity,
                         lastProjectStorable() ? Cp1251::encode(m_lastProject).bytes
                                               : QByteArray());
    }
    RecordFile::write(fileName, bytes());
}

void OptionsRec::setLastProject(const QString& fullPath) {
    m_lastProject = fullPath;
}

bool OptionsRec::lastProjectStorable() const {
    return RecordPaths::problemWith(m_lastProject, QString()).isEmpty();
}

PreviewRec OptionsRec::previewRec() const {
    PreviewRec p;
    p.copies = int32At(CopiesAt);
    p.orient = flagAt(OrientAt);
    p.numering = flagAt(NumeringAt);
    p.columns = int32At(ColumnsAt);
    p.scale = int32At(ScaleAt);
    p.leftMargin = int32At(LeftMarginAt);
    p.rightMargin = int32At(RightMarginAt);
    p.topMargin = int32At(TopMarginAt);
    p.bottomMargin = int32At(BottomMarginAt);
    return p;
}

void OptionsRec::setPreviewRec(const PreviewRec& p) {
    setInt32At(CopiesAt, p.copies);
    setFlagAt(OrientAt, p.orient);
    setFlagAt(NumeringAt, p.numering);
    setInt32At(ColumnsAt, p.columns);
    setInt32At(ScaleAt, p.scale);
    setInt32At(LeftMarginAt, p.leftMargin);
    setInt32At(RightMarginAt, p.rightMargin);
    setInt32At(TopMarginAt, p.topMargin);
    setInt32At(BottomMarginAt, p.bottomMargin);
}
