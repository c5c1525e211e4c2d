#include "Annodel/items/ItemEndRule.h"

#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"
#include "common/property/IVideoInputProperty.h"

namespace {

template <typename T>
bool ReadRule(IProperty* item, int& mode, int& info)
{
    auto* typed = dynamic_cast<T*>(item);
    if (!typed)
        return false;
    mode = typed->GetEndMode();
    typed->GetEndInfo(&info);
    return true;
}

}  // namespace

bool ReadEndRule(IProperty* item, int& mode, int& info)
{
    mode = -1;
    info = 0;
    if (!item)
        return false;
    switch (item->GetType()) {
    case PROPERTY_PICTURE: return ReadRule<IPictureProperty>(item, mode, info);
    case PROPERTY_TEXT: return ReadRule<ITextProperty>(item, mode, info);
    case PROPERTY_OFFICE: return ReadRule<IOfficeProperty>(item, mode, info);
    case PROPERTY_MEDIA: return ReadRule<IMediaProperty>(item, mode, info);
    case PROPERTY_FLASH: return ReadRule<IFlashProperty>(item, mode, info);
    case PROPERTY_VIDEO_INPUT: return ReadRule<IVideoInputProperty>(item, mode, info);
    case PROPERTY_LINE_TEXT: return ReadRule<ILineTXTProperty>(item, mode, info);
    default: return false;
    }
}

bool ItemEndRule::HasRule() const
{
    int mode = -1, info = 0;
    return ReadEndRule(m_item, mode, info);
}

int ItemEndRule::Mode() const
{
    int mode = -1, info = 0;
    ReadEndRule(m_item, mode, info);
    return mode;
}

int ItemEndRule::Info() const
{
    int mode = -1, info = 0;
    ReadEndRule(m_item, mode, info);
    return info;
}

void ItemEndRule::Start()
{
    int mode = -1, info = 0;
    ReadEndRule(m_item, mode, info);
    if (mode == ITEM_END_BY_COUNT)
        m_remaining = info;
    else if (mode == ITEM_END_BY_TIME)
        m_playTime = info;
}

void ItemEndRule::Clear()
{
    m_remaining = 0;
    m_playTime = 0;
}

ItemEndRule::Verdict ItemEndRule::Poll(bool passEnded, bool timeUp)
{
    const int mode = Mode();
    if (mode == ITEM_END_BY_COUNT) {
        if (!passEnded)
            return Verdict::GoOn;
        return --m_remaining <= 0 ? Verdict::Done : Verdict::Replay;
    }
    if (mode == ITEM_END_BY_TIME) {
        if (timeUp)
            return Verdict::Done;
        if (!passEnded)
            return Verdict::GoOn;
        return m_endAtFileEnd ? Verdict::Done : Verdict::Replay;
    }
    return Verdict::GoOn;
}
