#pragma once

#include <QString>
#include <QStringList>

namespace Quorvandel {

// Runs the built program as a user would from a terminal without a display.
namespace ProgramRun {

struct Result {
    int exitCode = -1; // -1 when the program did not end normally within a minute
    QString out;
    QString err; // without Qt's own notes about the test machine's environment
};

Result run(const QStringList& arguments);

} // namespace ProgramRun

} // namespace Quorvandel
