#pragma once
// Where a new frame differs from the one shown before it: the bounding rectangle of
// the pixels that changed, so that a window repaints (blends, flushes) only that.

#include <QImage>
#include <QRect>

namespace content {

// The bounding rectangle of the pixels in which `after` differs from `before`:
// empty when they are the same, the whole of `after` when there is no `before` to
// compare with (null, another size or format).
QRect ChangedRect(const QImage& before, const QImage& after);

}  // namespace content
