#pragma once

#include "project/PackedRecord.h"

#include <QString>

#include <array>

// The current project: the options of the ticket set and its list of question files. A project
// file (.kvb) is exactly this record's 1166 bytes, with no header.
//
// Paths are kept whole in memory and used for every file operation; the record's path fields are
// brought in line with them when the project is written (see RecordPaths).
class TicketRec : public PackedRecord<1166> {
public:
    static constexpr int kMaxFiles = 15;
    static constexpr int kPathCapacity = 64;
    static constexpr int kNameCapacity = 32;

    enum Offset {
        LIndentAt = 0,
        RIndentAt = 4,
        FIndentAt = 8,
        SBeforeAt = 12,
        SAfterAt = 16,
        LSpacingAt = 20,
        CountBilAt = 24,
        CountVopAt = 28,
        RCaptAt = 32,
        RTitAt = 36,
        RSignAt = 40,
        CountBilPageAt = 44,
        TextFontSizeAt = 48,
        OneAt = 52,
        DublAt = 53,
        ShablAt = 54,
        HideAt = 55,
        ShablFileAt = 56,
        CaptNameAt = 121,
        TextFontNameAt = 154,
        FilesAt = 187,
        FileEntrySize = kPathCapacity + 1,
        FileCountAt = 1162,
    };

    static QString defaultCaption() { return QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ БИЛЕТ"); }
    static QString defaultFontName() { return QStringLiteral("Times New Roman"); }
    // appDir ends with a separator.
    static QString defaultTemplatePath(const QString& appDir);

    // CreateTicketRec: every field gets its default; bytes no field names keep what they held.
    // The template field holds the default path cut to 64 characters, memory the whole path.
    void createDefaults(const QString& appDir);

    // ReadProject: a missing file changes nothing. A short file replaces the start of the record
    // and then fails with "read past end"; only the first 1166 bytes of a longer one are read. A
    // read-only file is read like any other.
    void readProject(const QString& fileName);
    // WriteProject: the file is replaced whole or not at all. Raises a UserError before anything
    // is written when a path cannot be stored.
    void writeProject(const QString& fileName);

    qint32 lIndent() const { return int32At(LIndentAt); }
    void setLIndent(qint32 v) { setInt32At(LIndentAt, v); }
    qint32 rIndent() const { return int32At(RIndentAt); }
    void setRIndent(qint32 v) { setInt32At(RIndentAt, v); }
    qint32 fIndent() const { return int32At(FIndentAt); }
    void setFIndent(qint32 v) { setInt32At(FIndentAt, v); }
    qint32 sBefore() const { return int32At(SBeforeAt); }
    void setSBefore(qint32 v) { setInt32At(SBeforeAt, v); }
    qint32 sAfter() const { return int32At(SAfterAt); }
    void setSAfter(qint32 v) { setInt32At(SAfterAt, v); }
    qint32 lSpacing() const { return int32At(LSpacingAt); }
    void setLSpacing(qint32 v) { setInt32At(LSpacingAt, v); }
    qint32 countBil() const { return int32At(CountBilAt); }
    void setCountBil(qint32 v) { setInt32At(CountBilAt, v); }
    qint32 countVop() const { return int32At(CountVopAt); }
    void setCountVop(qint32 v) { setInt32At(CountVopAt, v); }
    qint32 rCapt() const { return int32At(RCaptAt); }
    void setRCapt(qint32 v) { setInt32At(RCaptAt, v); }
    qint32 rTit() const { return int32At(RTitAt); }
    void setRTit(qint32 v) { setInt32At(RTitAt, v); }
    qint32 rSign() const { return int32At(RSignAt); }
    void setRSign(qint32 v) { setInt32At(RSignAt, v); }
    qint32 countBilPage() const { return int32At(CountBilPageAt); }
    void setCountBilPage(qint32 v) { setInt32At(CountBilPageAt, v); }
    qint32 textFontSize() const { return int32At(TextFontSizeAt); }
    void setTextFontSize(qint32 v) { setInt32At(TextFontSizeAt, v); }

    bool one() const { return flagAt(OneAt); }
    void setOne(bool v) { setFlagAt(OneAt, v); }
    bool dubl() const { return flagAt(DublAt); }
    void setDubl(bool v) { setFlagAt(DublAt, v); }
    bool shabl() const { return flagAt(ShablAt); }
    void setShabl(bool v) { setFlagAt(ShablAt, v); }
    bool hide() const { return flagAt(HideAt); }
    void setHide(bool v) { setFlagAt(HideAt, v); }

    // Texts are cut to 32 characters; a character Windows-1251 lacks is refused (false).
    QString captName() const { return stringAt(CaptNameAt, kNameCapacity); }
    bool setCaptName(const QString& text) { return setStringAt(CaptNameAt, kNameCapacity, text); }
    QString textFontName() const { return stringAt(TextFontNameAt, kNameCapacity); }
    bool setTextFontName(const QString& text) {
        return setStringAt(TextFontNameAt, kNameCapacity, text);
    }

    const QString& shablFile() const { return m_shablPath; }
    void setShablFile(const QString& fullPath) { m_shablPath = fullPath; }

    // The number of files, taken as 0 to 15 whatever the record holds.
    int fileCount() const;
    void setFileCount(int count) { setInt32At(FileCountAt, count); }
    // Entry i (0 to 14) of the list of question files; an index outside is ignored.
    QString file(int i) const;
    void setFile(int i, const QString& fullPath);
    // Removes entry i: the later entries move one place down, the last one is emptied and the
    // count drops by one.
    void removeFile(int i);
    void swapFiles(int i, int j);

private:
    static bool isFileIndex(int i) { return i >= 0 && i < kMaxFiles; }
    static int fileAt(int i) { return FilesAt + FileEntrySize * i; }
    void loadPathsFromFields(const QString& projectDir);
    void storePathsInFields(const QString& projectDir);

    QString m_shablPath;
    std::array<QString, kMaxFiles> m_filePaths;
};
