#pragma once

#include "project/PackedRecord.h"

#include <QString>

// The preview and print settings, as the preview dialog holds them.
struct PreviewRec {
    qint32 copies = 1;
    bool orient = false;   // landscape
    bool numering = false; // sheet numbers
    qint32 columns = 1;    // pages side by side on a sheet
    qint32 scale = 1;
    qint32 leftMargin = 10; // millimetres
    qint32 rightMargin = 10;
    qint32 topMargin = 10;
    qint32 bottomMargin = 10;

    bool operator==(const PreviewRec&) const = default;
};

// The general settings: the whole content of Options.dat, 98 bytes. The path of the last project
// is kept whole in memory; the file holds it only when it fits in its 64 characters.
class OptionsRec : public PackedRecord<98> {
public:
    enum Offset {
        XPMenuActiveAt = 0,
        ShortPathOnAt = 1,
        LastProjectAt = 2,
        StartLoadOnAt = 67,
        CopiesAt = 68,
        OrientAt = 72,
        NumeringAt = 73,
        ColumnsAt = 74,
        ScaleAt = 78,
        LeftMarginAt = 82,
        RightMarginAt = 86,
        TopMarginAt = 90,
        BottomMarginAt = 94,
    };
    static constexpr int kPathCapacity = 64;

    static QString untitledProject() { return QStringLiteral("UntitledProject"); }

    // CreatePreviewRec: the nine preview fields get their defaults; nothing else changes.
    void createPreviewRec() { setPreviewRec(PreviewRec{}); }

    // ReadOptions: a missing file changes nothing; a short one replaces the start of the record
    // and fails with "read past end"; a longer one is read for its first 98 bytes.
    void readOptions(const QString& fileName);
    // WriteOptions: the file is replaced whole or not at all, always 98 bytes.
    void writeOptions(const QString& fileName);

    bool xpMenuActive() const { return flagAt(XPMenuActiveAt); }
    void setXPMenuActive(bool v) { setFlagAt(XPMenuActiveAt, v); }
    bool shortPathOn() const { return flagAt(ShortPathOnAt); }
    void setShortPathOn(bool v) { setFlagAt(ShortPathOnAt, v); }
    bool startLoadOn() const { return flagAt(StartLoadOnAt); }
    void setStartLoadOn(bool v) { setFlagAt(StartLoadOnAt, v); }

    const QString& lastProject() const { return m_lastProject; }
    void setLastProject(const QString& fullPath);
    // False when the last project's path cannot be stored in the file (too long, or with a
    // character Windows-1251 lacks); the file then names no last project.
    bool lastProjectStorable() const;

    PreviewRec previewRec() const;
    void setPreviewRec(const PreviewRec& preview);

private:
    QString m_lastProject;
};
