#include "platform/Calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace Quorvandel {

namespace Calculator {

QStringList candidates() {
#if defined(Q_OS_WIN)
    return {QStringLiteral("calc.exe")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("/System/Applications/Calculator.app/Contents/MacOS/Calculator"),
            QStringLiteral("/Applications/Calculator.app/Contents/MacOS/Calculator")};
#else
    return {QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),
            QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),
            QStringLiteral("speedcrunch"),
            QStringLiteral("xcalc")};
#endif
}

QString find(const QStringList& candidates, const QStringList& searchPaths) {
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString missingHint(const QStringList& candidates) {
    return QStringLiteral("Калькулятор не найден: установите одну из программ %1")
        .arg(candidates.join(QStringLiteral(", ")));
}

bool start(const QString& program) {
    return QProcess::startDetached(program, {});
}

} // namespace Calculator

} // namespace Quorvandel
