#include "editor/FileDialogs.h"

namespace Quorvandel {

QString OpenFilter::text() {
    return QStringLiteral(
        "Все файлы (*.*)|*.*|"
        "Все текстовые файлы (.vop;.rtf;txt;.docx;.odt)|*.vop;*.rtf;*.txt;*.docx;*.odt|"
        "Файлы проектов (.kvb)|*.kvb|RTF файлы (.rtf)|*.rtf|Текстовые файлы (.txt)|*.txt|"
        "Языковые ресурсы (.lng)|*.lng|Файлы вопросов (*.vop)|*.vop|"
        "Документы Word (.docx)|*.docx|Документы OpenDocument (.odt)|*.odt");
}

QString SaveFilter::text() {
    return QStringLiteral(
        "Все файлы (*.*)|*.*|Файлы вопросов (.vop)|*.vop|Файлы проектов(.kvb)|*.kvb|"
        "Файлы WORD (.rtf)|*.rtf|Текстовые файлы (.txt)|*.txt|Языковые ресурсы (.lng)|*.lng|"
        "Документ OpenDocument (.odt)|*.odt");
}

QString SaveFilter::documentExtension(int position) {
    switch (position) {
    case Rtf:
        return QStringLiteral(".rtf");
    case PlainText:
        return QStringLiteral(".txt");
    case LanguageResources:
        return QStringLiteral(".lng");
    case OpenDocument:
        return QStringLiteral(".odt");
    default:
        return QStringLiteral(".vop");
    }
}

QStringList SaveFilter::documentSuffixes() {
    QStringList suffixes;
    for (int position = AllFiles; position <= OpenDocument; ++position)
        suffixes << documentExtension(position).mid(1);
    return suffixes;
}

FileDialogs::FileDialogs() {
    open.filter = OpenFilter::text();
    open.filterIndex = OpenFilter::AllTextFiles;
    save.filter = SaveFilter::text();
    save.filterIndex = SaveFilter::QuestionFiles;
}

void FileDialogs::setFolder(const QString& folder) {
    open.initialDir = folder;
    save.initialDir = folder;
}

} // namespace Quorvandel
