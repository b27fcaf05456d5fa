#pragma once

#include <QGuiApplication>

// The application a fuzz target runs in: offscreen, living for the whole run (fonts need it), with
// Qt's messages silenced, as damaged input makes the image readers complain on every run.
inline void startOffscreenApplication(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
