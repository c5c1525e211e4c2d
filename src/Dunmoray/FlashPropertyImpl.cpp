#include "Dunmoray/FlashPropertyImpl.h"

#include "Dunmoray/PropertyDefaults.h"
#include "Dunmoray/RecordCodec.h"

using platform::CArchive;

CFlashPropertyImpl::CFlashPropertyImpl()
{
    const CPropertyDefaults defaults(L"flash");
    if (auto v = defaults.EndMode(L"endmode"))
        SetEndMode(*v);
    if (auto v = defaults.Number(L"endinfo"))
        SetEndInfo(*v);
}

bool CFlashPropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_endMode << m_endInfo;
        CRecordCodec::WriteShortText(ar, m_name);
        CRecordCodec::WriteShortText(ar, m_filePath);
    } else {
        ar >> m_endMode >> m_endInfo;
        CRecordCodec::ReadShortText(ar, m_name);
        CRecordCodec::ReadShortText(ar, m_filePath);
    }
    return true;
}
