#pragma once

#include <QString>
#include <QStringList>

namespace Quorvandel {

// File dialog filters are kept as the program states them ("Description|*.a;*.b|..."); the Qt
// dialogs want one "Description (*.a *.b)" entry per pair.
namespace FileFilter {

QStringList toNameFilters(const QString& filter);

// The description of the pair numbered `index` (from 1); empty when there is none.
QString descriptionAt(const QString& filter, int index);

} // namespace FileFilter

} // namespace Quorvandel
