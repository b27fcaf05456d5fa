#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Quorvandel {

namespace QtTranslations {

QString folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool install() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), folder())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace QtTranslations

} // namespace Quorvandel
