#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace Quorvandel {

// A fresh program folder (with InputFile/ and Help/) and the files a test puts into it.
class ProgramFolder {
public:
    ProgramFolder();

    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString inputDir() const { return appDir() + QStringLiteral("InputFile/"); }
    QString optionsFile() const { return appDir() + QStringLiteral("Options.dat"); }

    // A question file with these lines, written as the editor writes it; returns its path.
    QString writeQuestions(const QString& name, const QStringList& lines,
                           const QString& folder = QString()) const;
    // A project file listing these files; returns its path.
    QString writeProject(const QString& name, const QStringList& files) const;

private:
    QTemporaryDir m_dir;
};

} // namespace Quorvandel
