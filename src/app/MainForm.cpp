#include "app/MainForm.h"

#include "app/AppInfo.h"

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(AppInfo::title());
    resize(1000, 700);
}
