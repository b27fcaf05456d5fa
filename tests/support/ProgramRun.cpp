#include "support/ProgramRun.h"

#include "support/TestPaths.h"

#include <QProcess>

namespace Quorvandel {

namespace ProgramRun {

Result run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(TestPaths::programBinary(), arguments);
    Result result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n');
    for (const QString& line : lines) {
        if (!line.isEmpty() && !line.startsWith(QLatin1String("QStandardPaths:")))
            result.err += line + QLatin1Char('\n');
    }
    return result;
}

} // namespace ProgramRun

} // namespace Quorvandel
