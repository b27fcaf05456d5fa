// Writes the benchmark's question files to a folder, for comparisons of the whole program with
// other readers (bench/compare-docx2txt.sh): questions-word.docx as Word writes it,
// questions-libreoffice.docx and questions-libreoffice.odt as LibreOffice writes them.
#include "QuestionFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Quorvandel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: write_question_files FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, QByteArray> files[] = {
        {"questions-word.docx", QuestionFiles::wordQuestions()},
        {"questions-libreoffice.docx", QuestionFiles::libreOfficeWordQuestions()},
        {"questions-libreoffice.odt", QuestionFiles::openDocumentQuestions()},
    };
    for (const auto& [name, bytes] : files) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            err << "cannot write " << file.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}
