#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace Quorvandel {

// The relationships of Word's main part (word/_rels/document.xml.rels): what the ids its pictures
// refer to (r:embed, r:id) stand for.
namespace WordRelationships {

struct Target {
    QString partName;      // the full name of a part of the package; empty for none
    QString written;       // the target as the file gives it, to name it to the user
    bool external = false; // a file or an address outside the package, never opened
};

// Reads the part into `targets` by id; an empty part has none. The message of a part that is not
// well-formed, empty when it reads.
QString read(const QByteArray& part, QHash<QString, Target>& targets);

// The full part name of a target given relative to the main part's folder ("media/a.png",
// "../media/a.png") or from the package's root ("/word/media/a.png"); empty when the target
// leaves the package.
QString partName(QStringView target);

} // namespace WordRelationships

} // namespace Quorvandel
