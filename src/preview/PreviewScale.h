#pragma once

namespace Quorvandel {

// The size of a sheet in the preview: the length in screen pixels of its side that is horizontal
// in portrait.
namespace PreviewScale {

constexpr int kStep = 80;
// "Уменьшить масштаб" goes no further below this, and a smaller stored size opens at the optimum.
constexpr int kSmallest = 160;
// Enlarging stops here, so that the sheet's pixels stay countable.
constexpr int kLargest = 8000;

int optimum(bool landscape);
// The size the preview opens at from the stored one.
int opening(int stored, bool landscape);
int larger(int scale);
int smaller(int scale);

} // namespace PreviewScale

} // namespace Quorvandel
