#pragma once
// The Flash item. Defaults from section "flash".

#include "Dunmoray/model/FileItemImpl.h"
#include "common/property/IFlashProperty.h"

class CFlashPropertyImpl final : public TFileItemImpl<IFlashProperty, PROPERTY_FLASH> {
public:
    CFlashPropertyImpl();
    CFlashPropertyImpl(const CFlashPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;
};
