/*
 * Sets up a single-line text item, frees it when it is a temporary one, and moves its record to
 * and from an archive. Store writes one layout, the fullest, while Load asks the property listener
 * for the file version and skips the groups that older files lack. The effects are written field
 * by field here instead of through ItemEffects::Write, because the order differs.
 */
#include "Dunmoray/model/LineTXTPropertyImpl.h"

#include "Dunmoray/model/ItemFont.h"
#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"

#include <cstdlib>

using platform::CArchive;

// Its entry and exit effects take 10 where the other items start with 100.
CLineTXTPropertyImpl::CLineTXTPropertyImpl()
    : TEffectItemImpl(ItemEffects{0, 10, 5, false, 0, 10}), m_font(MakeDefaultItemFont())
{
    const CPropertyDefaults defaults(L"linetxt");
    // This key feeds the alignment; a value outside 0 to 2, such as 3, is ignored and the
    // alignment stays as it was.
    if (auto v = defaults.Number(L"lineshowmode"); v && *v >= 0 && *v <= 2)
        SetAlign(*v);
    if (auto v = defaults.Number(L"speed"))
        SetSpeed(*v);
    if (auto v = defaults.Number(L"textcolor"))
        SetTextColor(*v);
    if (auto v = defaults.Number(L"bkcolor"))
        SetBkColor(*v);
}

int CLineTXTPropertyImpl::Release()
{
    // Other items are left alive, and the result is 0 either way, so a caller cannot tell from it
    // whether the object is gone.
    if (GetId() != PROPERTY_TEMPORARY_ID)
        return 0;
    // The owner block must come from malloc, or be null. The item itself must come from new and
    // not also be held by a smart pointer, which would delete it twice.
    std::free(GetOwner());
    SetOwner(nullptr);
    delete this;
    return 0;
}

bool CLineTXTPropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoad(*this, archive, &CLineTXTPropertyImpl::Store, &CLineTXTPropertyImpl::Load);
}

void CLineTXTPropertyImpl::Store(CArchive& ar) const
{
    StoreNameAndPath(ar);
    ar << m_align << m_speed << m_endMode << m_endInfo;
    CRecordCodec::WriteCountedFont(ar, m_font);
    ar << m_textColor << m_bkColor << m_bkTransparent;
    // This record keeps the exit effect's enable flag after the exit time.
    ar << m_playStyle << m_effects.inEffect << m_effects.inTime << m_effects.stayTime << m_effects.outEffect
       << m_effects.outTime << m_effects.outEnabled;
}

bool CLineTXTPropertyImpl::Load(CArchive& ar)
{
    LoadNameAndPath(ar);
    CRecordCodec::ReadFields(ar, m_align, m_speed);

    // Without a listener every field is read.
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    // Version 1.0 has neither group, 1.1 has the end rule only, and 1.2 or 2.0 has both.
    const bool hasEndRule = !version || version->major > 1 || version->minor > 0;
    const bool hasEffects = !version || version->major > 1 || version->minor > 1;

    if (hasEndRule) {
        CRecordCodec::ReadFields(ar, m_endMode, m_endInfo);
    } else {
        // Set explicitly so that an item that held other values before the load does not keep
        // them.
        m_endMode = 0;
        m_endInfo = 1;
    }
    // On failure the alignment, speed and end rule have already been replaced, while the colours
    // and effects are still the old ones.
    if (!CRecordCodec::ReadCountedFont(ar, m_font))
        return false;
    CRecordCodec::ReadFields(ar, m_textColor, m_bkColor, m_bkTransparent);
    if (hasEffects) {
        int32_t style = 0;
        CRecordCodec::ReadFields(ar, style, m_effects.inEffect, m_effects.inTime, m_effects.stayTime,
                                 m_effects.outEffect, m_effects.outTime, m_effects.outEnabled);
        // Any non-zero stored style becomes 1, so the member is 0 or 1 after a load.
        m_playStyle = style != 0 ? 1 : 0;
    } else {
        // The effects are not reset for older files; they keep what the item had before.
        m_playStyle = 0;
    }
    return true;
}
