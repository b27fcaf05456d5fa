#include "app/SettingsRecord.h"

#include "project/RecordFile.h"
#include "project/RecordPaths.h"

namespace Quorvandel {

void SettingsRecord::readFrom(QByteArrayView input) {
    overwriteStart(input);
    m_lastProject = lastProjectOfField();
    RecordFile::throwIfShort(input, kSize);
}

void SettingsRecord::readFrom(QIODevice& device) {
    readFrom(RecordFile::read(device, kSize));
}

void SettingsRecord::readFile(const QString& fileName) {
    if (const std::optional<QByteArray> bytes = RecordFile::read(fileName, kSize))
        readFrom(*bytes);
}

QByteArray SettingsRecord::writeToBytes() {
    // A field that already stands for the path keeps its bytes; one that cannot hold it names no
    // project rather than a cut path.
    if (lastProjectOfField() != m_lastProject) {
        setStringBytesAt(LastProjectAt, kPathCapacity,
                         lastProjectStorable()
                             ? RecordPaths::storedForm(m_lastProject, m_programFolder)
                             : QByteArray());
    }
    return bytes();
}

void SettingsRecord::writeFile(const QString& fileName) {
    RecordFile::write(fileName, writeToBytes());
}

QString SettingsRecord::lastProjectOfField() const {
    const QString stored = stringAt(LastProjectAt, kPathCapacity);
    // The untitled project's name is no path.
    return stored == untitledProject() ? stored : RecordPaths::resolve(stored, m_programFolder);
}

void SettingsRecord::setLastProject(const QString& fullPath) {
    m_lastProject = fullPath;
}

bool SettingsRecord::lastProjectStorable() const {
    return RecordPaths::problemWith(m_lastProject, m_programFolder).isEmpty();
}

PrintSettings SettingsRecord::printSettings() const {
    PrintSettings p;
    p.copies = int32At(CopiesAt);
    p.landscape = flagAt(OrientAt);
    p.numberSheets = flagAt(NumeringAt);
    p.columns = int32At(ColumnsAt);
    p.scale = int32At(ScaleAt);
    p.leftMargin = int32At(LeftMarginAt);
    p.rightMargin = int32At(RightMarginAt);
    p.topMargin = int32At(TopMarginAt);
    p.bottomMargin = int32At(BottomMarginAt);
    return p;
}

void SettingsRecord::setPrintSettings(const PrintSettings& p) {
    setInt32At(CopiesAt, p.copies);
    setFlagAt(OrientAt, p.landscape);
    setFlagAt(NumeringAt, p.numberSheets);
    setInt32At(ColumnsAt, p.columns);
    setInt32At(ScaleAt, p.scale);
    setInt32At(LeftMarginAt, p.leftMargin);
    setInt32At(RightMarginAt, p.rightMargin);
    setInt32At(TopMarginAt, p.topMargin);
    setInt32At(BottomMarginAt, p.bottomMargin);
}

} // namespace Quorvandel
