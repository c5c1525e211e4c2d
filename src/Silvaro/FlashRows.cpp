// The rows of a Flash item: the basic group and the end rows, whose edits are offered
// to the editor for consent like the name.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {
// Each id doubles as a bit of the refresh mask and as the row id the editor is told about, so it
// must stay a single bit apart from kFileRow (1) and kNameRow (the top bit).
constexpr uint32_t kEndMode = 2, kEndInfo = 4;
const EndKeys kEndKeys{L"IDS_FLASH_END_MODE", L"IDS_FLASH_END_TIMES", L"IDS_FLASH_END_TIME", L"IDS_FLASH_END_INFO"};
}  // namespace

// The grid is emptied before the kind is tested, so an object of another kind leaves an empty
// panel instead of the rows of the item shown before.
bool ShowFlashRows(PanelCore& panel, IProperty* object)
{
    auto* flash = dynamic_cast<IFlashProperty*>(object);
    panel.Grid().RemoveAll();
    if (!flash)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"IDS_BASIC_FLASH_STYLE", flash->GetFilePath()));
    RowPtr group = Group(L"IDS_FLASH_PLAY_INFO");
    group->AddSubRow(EndModeRow(kEndKeys, kEndMode, flash->GetEndMode()));
    group->AddSubRow(EndInfoRow(kEndKeys, kEndInfo, flash->GetEndMode(), EndInfoOf(*flash)));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

bool UpdateFlashRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* flash = dynamic_cast<IFlashProperty*>(object);
    if (!flash)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    const int endMode = flash->GetEndMode();
    // kNameRow is the top bit, which makes the signed mask negative: -1 asks for the name and
    // every other row, 6 only for the two end rows.
    if (mask < 0)
        panel.ShowName(object);
    if (bits & kFileRow)
        SetRow(panel, kFileRow, std::wstring(flash->GetFilePath()));
    RefreshEndRows(panel, kEndKeys, kEndMode, kEndInfo, bits, endMode, EndInfoOf(*flash));
    return true;
}

void ApplyFlashRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* flash = KindToApply<IFlashProperty>(panel, object, row);
    if (!flash)
        return;
    switch (row.Id()) {
    case kEndMode: {
        const int old = flash->GetEndMode();
        // The new mode is stored before the editor is asked, so whoever answers reads the new
        // value from the object. A nonzero answer is a refusal and puts back both the object and
        // the row.
        if (const auto mode = EndModeOf(kEndKeys, row.TextValue()))
            flash->SetEndMode(*mode);
        if (PanelCore::Consult(object, NOTIFY_PROPERTY_CHANGED, static_cast<int>(kEndMode)) != 0) {
            flash->SetEndMode(old);
            panel.Restore(row, PanelCore::Text(old != 0 ? kEndKeys.time : kEndKeys.times), L"IDS_PROPERTY_REFUSED");
        }
        return;
    }
    case kEndInfo: {
        // The old value has to be read before SetEndInfo overwrites it, since a refusal needs it
        // twice: for the object and for the row.
        const int old = EndInfoOf(*flash);
        flash->SetEndInfo(row.NumberValue());
        if (PanelCore::Consult(object, NOTIFY_PROPERTY_CHANGED, static_cast<int>(kEndInfo)) != 0) {
            flash->SetEndInfo(old);
            panel.Restore(row, int32_t{old}, L"IDS_PROPERTY_REFUSED");
        }
        return;
    }
    default:
        return;
    }
}

}  // namespace silvaro
