/*
 * Fills a video item with its settings defaults and moves its record through an archive. Storing
 * writes seven fields after the name and path; loading takes the last three only as far as the
 * file's version has them.
 */
#include "Dunmoray/model/MediaPropertyImpl.h"

using platform::CArchive;

CMediaPropertyImpl::CMediaPropertyImpl()
{
    const CPropertyDefaults defaults(L"media");
    ReadEndRuleDefaults(defaults);
    if (auto v = defaults.Number(L"showeffect"))
        SetInEffect(static_cast<int16_t>(*v));
    if (auto v = defaults.Number(L"showtime"))
        SetInTime(static_cast<int16_t>(*v));
    SetMixMode(defaults.TrueOnly(L"mix").value_or(false));
}

bool CMediaPropertyImpl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreNameAndPath(ar);
        ar << m_endMode << m_endInfo << m_inEffect << m_inTime << m_mute << m_aspect << m_mixed;
        return true;
    }
    LoadNameAndPath(ar);
    CRecordCodec::ReadFields(ar, m_endMode, m_endInfo, m_inEffect, m_inTime);
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    if (!version)
        return true;
    // The tests keep the order in which the fields were written: a 1.3.10 file passes only the
    // aspect test, a 1.3.22 file passes all three.
    if (version->Above(1, 3, 21))
        ar >> m_mute;
    if (version->AtLeast(1, 3, 0))
        ar >> m_aspect;
    if (version->Above(1, 3, 13))
        ar >> m_mixed;
    return true;
}
