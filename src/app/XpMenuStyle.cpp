#include "app/XpMenuStyle.h"

#include <QApplication>
#include <QPalette>

namespace Quorvandel {

QString xpMenuStyleSheet() {
    const QPalette palette = QApplication::palette();
    const QString face = palette.color(QPalette::Button).name();
    const QString text = palette.color(QPalette::WindowText).name();
    const QString highlight = palette.color(QPalette::Highlight).name();
    const QString selection = palette.color(QPalette::Highlight).lighter(170).name();
    const QString disabled = palette.color(QPalette::Disabled, QPalette::WindowText).name();
    return QStringLiteral(
               "QMenuBar, QMenu { font-family: Tahoma, 'Liberation Sans'; font-size: 11px; "
               "color: %2; background: %1; }"
               "QMenuBar::item { padding: 3px 8px; background: %1; }"
               "QMenuBar::item:selected { background: %4; border: 1px solid %3; color: %2; }"
               "QMenu { border: 1px solid %3; }"
               "QMenu::item { padding: 4px 24px 4px 30px; border: 1px solid transparent; }"
               "QMenu::item:selected { background: %4; border: 1px solid %3; color: %2; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::icon { padding-left: 4px; width: 16px; }"
               "QMenu::separator { height: 1px; background: %3; margin: 3px 4px 3px 28px; }")
        .arg(face, text, highlight, selection, disabled);
}

} // namespace Quorvandel
