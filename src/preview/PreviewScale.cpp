/*
 * Steps the sheet's pixel size and replaces a stored size out of range by the optimum.
 */
#include "preview/PreviewScale.h"

namespace Quorvandel {

namespace PreviewScale {

int optimum(bool landscape) {
    return landscape ? 492 : 356;
}

int opening(int stored, bool landscape) {
    return stored < kSmallest || stored > kLargest ? optimum(landscape) : stored;
}

int larger(int scale) {
    return scale + kStep <= kLargest ? scale + kStep : scale;
}

// One step from 172 gives 92, where shrinking stops.
int smaller(int scale) {
    return scale > kSmallest ? scale - kStep : scale;
}

} // namespace PreviewScale

} // namespace Quorvandel
