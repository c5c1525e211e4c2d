#include "Halvern/detect/BoxTypeTable.h"

#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"
#include "platform/LedCardFirmware.h"

namespace {

// The type of the design at `templateNumber` (from 1).
BoxTypeData FromDesign(const BoxDesignRecord& design, int templateNumber)
{
    BoxTypeData type;
    type.templateMain = design.dataBuffer;
    type.templateSecond.assign(design.localDataTable.begin(), design.localDataTable.end());
    type.templateThird = design.designBlock;
    // A card checks its whole template image, block by block.
    type.ComputeTemplateCrcs(BoxTypeData::kTemplateImageSize / BoxTypeData::kCrcBlock);
    type.templateNumber = templateNumber;
    type.boxTemplateData = design.PictureTableBytes();
    // Data larger than the cards' verify area would run over its CRC trailer and the
    // number text behind it: such a type has no correction or verify data.
    type.verifyDataSize = design.value6 <= ledcard::kVerifyImageSize ? design.value6 : 0;
    return type;
}

}  // namespace

void BoxTypeTable::Build(const std::list<BoxDesignRecord>& designs)
{
    std::vector<BoxTypeData> types;
    types.reserve(designs.size());
    for (const BoxDesignRecord& design : designs)
        types.push_back(FromDesign(design, static_cast<int>(types.size()) + 1));
    m_types = std::move(types);
}

const BoxTypeData* BoxTypeTable::TypeOf(const LogicScreenBoxRecord& box) const
{
    if (box.designLink < 0 || static_cast<size_t>(box.designLink) >= m_types.size())
        return nullptr;
    return &m_types[static_cast<size_t>(box.designLink)];
}
