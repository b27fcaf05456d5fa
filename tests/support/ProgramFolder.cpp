#include "support/ProgramFolder.h"

#include "project/ProjectRecord.h"
#include "text/DocumentIo.h"

#include <QDir>
#include <QTextDocument>

namespace Quorvandel {

ProgramFolder::ProgramFolder() {
    QDir().mkpath(inputDir());
    QDir().mkpath(appDir() + QStringLiteral("Help"));
}

QString ProgramFolder::writeQuestions(const QString& name, const QStringList& lines,
                                      const QString& folder) const {
    const QString dir = folder.isEmpty() ? inputDir() : folder;
    QDir().mkpath(dir);
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    const QString path = QDir(dir).filePath(name);
    DocumentIo::save(path, document);
    return path;
}

QString ProgramFolder::writeProject(const QString& name, const QStringList& files) const {
    ProjectRecord rec;
    rec.createDefaults(appDir());
    for (int i = 0; i < files.size(); ++i)
        rec.setFile(i, files.at(i));
    rec.setFileCount(int(files.size()));
    const QString path = inputDir() + name;
    rec.writeFile(path);
    return path;
}

} // namespace Quorvandel
