#pragma once

#include <QGuiApplication>

// For fuzz targets that build documents: fonts need a QGuiApplication, which lives for the
// whole run. Damaged pictures make the image readers complain on every input; the fuzzer's
// output stays readable without them.
inline void startGuiForFuzzing(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
