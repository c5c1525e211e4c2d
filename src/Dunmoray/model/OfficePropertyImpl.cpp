/*
 * Sets up an Office document item, forwards its notifications to the listener and stores or loads
 * its record. The constructor layers its values: the settings first, then those fixed for the
 * document kind. Store and Load must name the same fields in the same order, since nothing in the
 * record marks where a field begins.
 */
#include "Dunmoray/model/OfficePropertyImpl.h"

using platform::CArchive;

namespace {

constexpr int kExcelBackground = 0x003300;
constexpr int kDocumentFontColor = 255;

}  // namespace

// An Office item starts with an opaque background.
COfficePropertyImpl::COfficePropertyImpl(int documentKind) : TEffectItemImpl(ItemEffects(), false)
{
    const CPropertyDefaults defaults(L"office");
    ReadEffectItemDefaults(defaults);
    if (auto v = defaults.UnlessFalse(L"reversebk"))
        SetUseFontColor(*v);

    // These values come last, so they win over the settings. The kind itself is not kept:
    // m_documentType stays OFFICE_WORD until SetDocumentType or Load changes it.
    if (documentKind == OFFICE_WORD) {
        m_bkTransparent = true;
    } else if (documentKind == OFFICE_EXCEL) {
        m_bkTransparent = false;
        m_bkColor = kExcelBackground;
    }
    if (documentKind == OFFICE_WORD || documentKind == OFFICE_EXCEL) {
        m_fontColor = kDocumentFontColor;
        m_useFontColor = true;
    }
}

int COfficePropertyImpl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    switch (msg) {
    case NOTIFY_PROPERTY_CHANGED:
        return CPropertyListener::Changed(this, lparam);
    case NOTIFY_PROPERTY_RENDERING:
        return CPropertyListener::LineTextChanged(this);
    case NOTIFY_PROPERTY_PLAYER_WINDOW:
        return CPropertyListener::PlayerWindow(this);
    default:
        return 0;
    }
}

// A failure halfway through Load leaves the fields read up to then in place, so after an answer of
// false the item may hold a mix of old and new values.
bool COfficePropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoadCatching(*this, archive, &COfficePropertyImpl::Store, &COfficePropertyImpl::Load);
}

void COfficePropertyImpl::Store(CArchive& ar) const
{
    StoreNameAndPath(ar);
    ar << m_endMode << m_endInfo;
    m_effects.Write(ar);
    ar << m_bkColor << m_useFontColor << m_fontColor << m_bkTransparent << m_secondFlag << m_documentType;
    CRecordCodec::WriteShortText(ar, m_spareText);
    ar << m_sheet.value1 << m_sheet.flag1;
    CRecordCodec::WriteFont(ar, m_sheet.font);
    ar << m_sheet.value2 << m_sheet.value3 << m_sheet.flag2 << m_sheet.value4 << m_sheet.value5;
}

void COfficePropertyImpl::Load(CArchive& ar)
{
    LoadNameAndPath(ar);
    CRecordCodec::ReadFields(ar, m_endMode, m_endInfo);
    m_effects.Read(ar);
    CRecordCodec::ReadFields(ar, m_bkColor, m_useFontColor, m_fontColor, m_bkTransparent, m_secondFlag, m_documentType);
    CRecordCodec::ReadShortText(ar, m_spareText);

    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    // Returning here leaves the sheet parameters as they were. Reading on in an older file would
    // take bytes that belong to whatever follows this record.
    if (!version || !version->AtLeast(1, 4, 0))
        return;
    CRecordCodec::ReadFields(ar, m_sheet.value1, m_sheet.flag1);
    CRecordCodec::ReadFont(ar, m_sheet.font);
    CRecordCodec::ReadFields(ar, m_sheet.value2, m_sheet.value3, m_sheet.flag2, m_sheet.value4, m_sheet.value5);
}
