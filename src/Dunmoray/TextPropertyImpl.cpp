/*
 * Fills a new text item from its settings and moves its fields to and from an archive. The
 * constructor calls a setter only for keys that were found, so the member initialisers in the
 * class stand for the rest.
 */
#include "Dunmoray/TextPropertyImpl.h"

#include "Dunmoray/PropertyDefaults.h"
#include "Dunmoray/RecordCodec.h"

using platform::CArchive;

CTextPropertyImpl::CTextPropertyImpl()
{
    const CPropertyDefaults defaults(L"text");
    if (auto v = defaults.EndMode(L"endmode"))
        SetEndMode(*v);
    if (auto v = defaults.Number(L"endinfo"))
        SetEndInfo(*v);
    m_effects.ReadDefaults(defaults);
    if (auto v = defaults.Number(L"bkcolor"))
        SetBkColor(*v);
    if (auto v = defaults.UnlessFalse(L"enablebkimage"))
        SetEnableBkImage(*v);
}

bool CTextPropertyImpl::Serialize(CArchive& ar)
{
    // The record carries no field tags, so both branches must list the same fields in the same
    // order; a field added to one alone would shift everything after it.
    if (ar.IsStoring()) {
        CRecordCodec::WriteShortText(ar, m_name);
        CRecordCodec::WriteShortText(ar, m_filePath);
        ar << m_textOption << m_endMode << m_endInfo;
        ar << m_effects.inEffect << m_effects.inTime << m_effects.stayTime << m_effects.outEnabled
           << m_effects.outEffect << m_effects.outTime;
        ar << m_bkColor << m_bkTransparent << m_bkImageEnabled;
        CRecordCodec::WriteShortText(ar, m_bkImage);
    } else {
        // Loads straight into the members, so an exception leaves the earlier fields already
        // replaced.
        CRecordCodec::ReadShortText(ar, m_name);
        CRecordCodec::ReadShortText(ar, m_filePath);
        ar >> m_textOption >> m_endMode >> m_endInfo;
        ar >> m_effects.inEffect >> m_effects.inTime >> m_effects.stayTime >> m_effects.outEnabled >>
            m_effects.outEffect >> m_effects.outTime;
        ar >> m_bkColor >> m_bkTransparent >> m_bkImageEnabled;
        CRecordCodec::ReadShortText(ar, m_bkImage);
    }
    return true;
}
