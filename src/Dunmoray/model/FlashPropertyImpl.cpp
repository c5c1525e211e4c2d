/*
 * Builds a Flash item from its end rule settings and moves its record to or from an archive, end
 * rule first, then name and path.
 */
#include "Dunmoray/model/FlashPropertyImpl.h"

using platform::CArchive;

CFlashPropertyImpl::CFlashPropertyImpl()
{
    ReadEndRuleDefaults(CPropertyDefaults(L"flash"));
}

bool CFlashPropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_endMode << m_endInfo;
        StoreNameAndPath(ar);
    } else {
        // Mirrors the storing branch field for field; a change to one order needs the same change
        // in the other.
        CRecordCodec::ReadFields(ar, m_endMode, m_endInfo);
        LoadNameAndPath(ar);
    }
    return true;
}
