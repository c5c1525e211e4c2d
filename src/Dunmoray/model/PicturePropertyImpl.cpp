/*
 * Gives a picture item its settings defaults and stores or loads its record, in which only the end
 * fields differ by version.
 */
#include "Dunmoray/model/PicturePropertyImpl.h"

using platform::CArchive;

CPicturePropertyImpl::CPicturePropertyImpl()
{
    ReadEffectItemDefaults(CPropertyDefaults(L"picture"));
}

bool CPicturePropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreNameAndPath(ar);
        ar << m_endMode << m_endInfo;
        m_effects.Write(ar);
        ar << m_bkColor << m_bkTransparent;
        return true;
    }
    LoadNameAndPath(ar);
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    // Version 1.0.5 gives true, 1.2.0 and 2.0.0 give false. Without a version the record is read
    // in the later layout.
    const bool onlyEndMode = version && version->major <= 1 && version->minor == 0;
    if (onlyEndMode) {
        ar >> m_endMode;
        m_endInfo = 1;
    } else {
        CRecordCodec::ReadFields(ar, m_endMode, m_endInfo);
    }
    m_effects.Read(ar);
    CRecordCodec::ReadFields(ar, m_bkColor, m_bkTransparent);
    return true;
}
