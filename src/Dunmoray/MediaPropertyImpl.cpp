#include "Dunmoray/MediaPropertyImpl.h"

#include "Dunmoray/PropertyDefaults.h"
#include "Dunmoray/RecordCodec.h"

using platform::CArchive;

CMediaPropertyImpl::CMediaPropertyImpl()
{
    const CPropertyDefaults defaults(L"media");
    if (auto v = defaults.EndMode(L"endmode"))
        SetEndMode(*v);
    if (auto v = defaults.Number(L"endinfo"))
        SetEndInfo(*v);
    if (auto v = defaults.Number(L"showeffect"))
        SetInEffect(static_cast<int16_t>(*v));
    if (auto v = defaults.Number(L"showtime"))
        SetInTime(static_cast<int16_t>(*v));
    SetMixMode(defaults.TrueOnly(L"mix").value_or(false));
}

bool CMediaPropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CRecordCodec::WriteShortText(ar, m_name);
        CRecordCodec::WriteShortText(ar, m_filePath);
        ar << m_endMode << m_endInfo << m_inEffect << m_inTime << m_mute << m_aspect << m_mixed;
        return true;
    }
    CRecordCodec::ReadShortText(ar, m_name);
    CRecordCodec::ReadShortText(ar, m_filePath);
    ar >> m_endMode >> m_endInfo >> m_inEffect >> m_inTime;
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    if (!version)
        return true;
    if (version->Above(1, 3, 21))
        ar >> m_mute;
    if (version->AtLeast(1, 3, 0))
        ar >> m_aspect;
    if (version->Above(1, 3, 13))
        ar >> m_mixed;
    return true;
}
