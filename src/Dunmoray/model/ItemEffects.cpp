/*
 * Fills the effect values from settings and moves them through an archive as a block of six. Items
 * embed this block in their own records, so its layout is part of each of those.
 */
#include "Dunmoray/model/ItemEffects.h"

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"
#include "platform/Archive.h"

void ItemEffects::ReadDefaults(const CPropertyDefaults& defaults)
{
    // A key that is absent keeps the value the item was built with. The casts keep 16 bits, so
    // numbers in the settings have to lie within -32768 to 32767.
    if (auto v = defaults.Number(L"startshoweffect"))
        inEffect = static_cast<int16_t>(*v);
    if (auto v = defaults.Number(L"startshowtime"))
        inTime = static_cast<int16_t>(*v);
    if (auto v = defaults.Number(L"staytime"))
        stayTime = static_cast<int16_t>(*v);
    if (auto v = defaults.UnlessFalse(L"isendeffect"))
        outEnabled = *v;
    if (auto v = defaults.Number(L"endshoweffect"))
        outEffect = static_cast<int16_t>(*v);
    if (auto v = defaults.Number(L"endshowtime"))
        outTime = static_cast<int16_t>(*v);
}

void ItemEffects::Write(platform::CArchive& ar) const
{
    ar << inEffect << inTime << stayTime << outEnabled << outEffect << outTime;
}

void ItemEffects::Read(platform::CArchive& ar)
{
    CRecordCodec::ReadFields(ar, inEffect, inTime, stayTime, outEnabled, outEffect, outTime);
}
