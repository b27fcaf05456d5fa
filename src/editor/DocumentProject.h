#pragma once

#include <QString>

namespace Quorvandel {

// What the document side needs of the project that the files opened in the editor join.
class DocumentProject {
public:
    virtual ~DocumentProject() = default;
    // False, after telling the user why, when the project cannot take this file.
    virtual bool admits(const QString& path) = 0;
    // A file opened in the editor joins the project (a listed one is only selected).
    virtual void enterFile(const QString& path) = 0;
    // A file may have changed on disk: the question counts are taken again.
    virtual void filesChanged() = 0;
    // The text of a listed file is kept in another file now, which takes its place in the list.
    virtual void fileReplaced(const QString& oldPath, const QString& newPath) = 0;
};

} // namespace Quorvandel
