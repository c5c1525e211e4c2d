/*
 * Gives the caller a fresh array with the current line's points; no member keeps it, and a failed
 * allocation gives null.
 */
#include "common/design/lib/CLogicLargeScreenLineListImpl.h"

#include <algorithm>
#include <new>

namespace design {

PointRecord* CLogicLargeScreenLineListImpl::GetPoints()
{
    const auto& points = Current().lstPoints;
    PointRecord* copy = new (std::nothrow) PointRecord[points.size()];
    if (copy != nullptr)
        std::copy(points.begin(), points.end(), copy);
    return copy;
}

}  // namespace design
