#include "Dunmoray/PicturePropertyImpl.h"

#include "Dunmoray/PropertyDefaults.h"
#include "Dunmoray/RecordCodec.h"

using platform::CArchive;

CPicturePropertyImpl::CPicturePropertyImpl()
{
    const CPropertyDefaults defaults(L"picture");
    if (auto v = defaults.EndMode(L"endmode"))
        SetEndMode(*v);
    if (auto v = defaults.Number(L"endinfo"))
        SetEndInfo(*v);
    m_effects.ReadDefaults(defaults);
    if (auto v = defaults.Number(L"bkcolor"))
        SetBkColor(*v);
}

bool CPicturePropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CRecordCodec::WriteShortText(ar, m_name);
        CRecordCodec::WriteShortText(ar, m_filePath);
        ar << m_endMode << m_endInfo;
        ar << m_effects.inEffect << m_effects.inTime << m_effects.stayTime << m_effects.outEnabled
           << m_effects.outEffect << m_effects.outTime;
        ar << m_bkColor << m_bkTransparent;
        return true;
    }
    CRecordCodec::ReadShortText(ar, m_name);
    CRecordCodec::ReadShortText(ar, m_filePath);
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    const bool onlyEndMode = version && version->major <= 1 && version->minor == 0;
    if (onlyEndMode) {
        ar >> m_endMode;
        m_endInfo = 1;
    } else {
        ar >> m_endMode >> m_endInfo;
    }
    ar >> m_effects.inEffect >> m_effects.inTime >> m_effects.stayTime >> m_effects.outEnabled >>
        m_effects.outEffect >> m_effects.outTime;
    ar >> m_bkColor >> m_bkTransparent;
    return true;
}
