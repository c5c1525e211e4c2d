/*
 * Moves a cursor over the loaded chips; it stops one past the last, where Current is null.
 */
#include "Wovent/CChipManRecordsetImpl.h"

namespace wovent {

int CChipManRecordsetImpl::Release()
{
    delete this;
    return 0;
}

bool CChipManRecordsetImpl::MoveFirst()
{
    m_cursor = 0;
    return !m_chips.empty();
}

bool CChipManRecordsetImpl::MoveNext()
{
    if (Current() == nullptr)
        return false;
    ++m_cursor;
    return Current() != nullptr;
}

}  // namespace wovent
