#pragma once

#include <QString>

namespace Quorvandel {

// The preview's status text for how long a refresh took: "Время работы: 1,050 сек", with the
// hours in front when there are some.
QString refreshTimeText(qint64 milliseconds);

} // namespace Quorvandel
