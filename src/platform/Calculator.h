#pragma once

#include <QString>
#include <QStringList>

namespace Quorvandel {

// The system's calculator: the first of the usual calculator programs of the platform that is
// installed, started on its own beside the program.
namespace Calculator {

// The programs looked for, in order.
QStringList candidates();

// The full path of the first candidate found in `searchPaths` (the system's PATH when empty);
// empty when none is installed.
QString find(const QStringList& candidates, const QStringList& searchPaths = {});

// What the calculator command says when it has no program to start.
QString missingHint(const QStringList& candidates);

// Starts the program detached; false when it could not be started.
bool start(const QString& program);

} // namespace Calculator

} // namespace Quorvandel
