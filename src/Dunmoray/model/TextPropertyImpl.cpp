/*
 * Fills a text item from its defaults and moves its record to or from an archive.
 */
#include "Dunmoray/model/TextPropertyImpl.h"

using platform::CArchive;

CTextPropertyImpl::CTextPropertyImpl()
{
    const CPropertyDefaults defaults(L"text");
    ReadEffectItemDefaults(defaults);
    // Without an answer from the defaults the member keeps its initial false.
    if (auto v = defaults.UnlessFalse(L"enablebkimage"))
        SetEnableBkImage(*v);
}

bool CTextPropertyImpl::Serialize(CArchive& ar)
{
    // Both branches must name the same fields in the same order, as the record has no field names
    // to go by.
    if (ar.IsStoring()) {
        StoreNameAndPath(ar);
        ar << m_textOption << m_endMode << m_endInfo;
        m_effects.Write(ar);
        ar << m_bkColor << m_bkTransparent << m_bkImageEnabled;
        CRecordCodec::WriteShortText(ar, m_bkImage);
    } else {
        LoadNameAndPath(ar);
        CRecordCodec::ReadFields(ar, m_textOption, m_endMode, m_endInfo);
        m_effects.Read(ar);
        CRecordCodec::ReadFields(ar, m_bkColor, m_bkTransparent, m_bkImageEnabled);
        CRecordCodec::ReadShortText(ar, m_bkImage);
    }
    return true;
}
