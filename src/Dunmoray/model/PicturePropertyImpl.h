#pragma once
// The picture item. Defaults from section "picture". Files of version 1.0 (major at
// most 1, minor 0) hold only the end mode where later ones hold the end mode and the
// end information; the end information of such a file is 1.

#include "Dunmoray/model/EffectItemImpl.h"
#include "common/property/IPictureProperty.h"

class CPicturePropertyImpl final : public TEffectItemImpl<IPictureProperty, PROPERTY_PICTURE> {
public:
    CPicturePropertyImpl();
    CPicturePropertyImpl(const CPicturePropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;
};
