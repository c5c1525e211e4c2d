/*
 * Steps a cursor over the lamps; the test in MoveNext keeps the initial cursor from wrapping round
 * to the first lamp.
 */
#include "Nimrelle/CLightManRecordsetImpl.h"

namespace nimrelle {

int CLightManRecordsetImpl::Release()
{
    delete this;
    return 0;
}

bool CLightManRecordsetImpl::MoveFirst()
{
    m_cursor = 0;
    return !m_lamps.empty();
}

bool CLightManRecordsetImpl::MoveNext()
{
    if (Current() == nullptr)
        return false;
    ++m_cursor;
    return Current() != nullptr;
}

}  // namespace nimrelle
