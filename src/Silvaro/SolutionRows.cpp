// The solution's rows: its name, the number of its screens and the path of its file.
// A typed name renames the solution as the editor's own rename does (no consent, the
// editor hears of it); an empty name is refused.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {
constexpr uint32_t kScreenCountRow = 1;
constexpr uint32_t kPathRow = 2;
}  // namespace

bool ShowSolutionRows(PanelCore& panel, IProperty* object)
{
    auto* solution = dynamic_cast<ISolutionProperty*>(object);
    panel.Grid().RemoveAll();
    if (!solution)
        return false;
    RowPtr group = Group(L"IDS_BASIC_GROUP");
    group->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_INFO_NAME"), object->GetName(), kNameRow, true));
    RowPtr count = NumberRow(L"IDS_SOLUTION_SCREEN_COUNT", kScreenCountRow, solution->GetSolutionValue());
    count->AllowTyping(false);
    count->Enable(false);
    group->AddSubRow(std::move(count));
    group->AddSubRow(
        PropertyRow::Text(PanelCore::Text(L"IDS_SOLUTION_PATH"), solution->GetFilePath(), kPathRow, false));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

bool UpdateSolutionRows(PanelCore& panel, IProperty* object, int)
{
    auto* solution = dynamic_cast<ISolutionProperty*>(object);
    if (!solution)
        return false;
    panel.ShowName(object);
    SetRow(panel, kScreenCountRow, int32_t{solution->GetSolutionValue()});
    SetRow(panel, kPathRow, std::wstring(solution->GetFilePath()));
    return true;
}

void ApplySolutionRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    if (row.Id() != kNameRow)
        return;
    const std::wstring name = row.TextValue();
    if (name.empty()) {
        panel.Restore(row, std::wstring(object->GetName()), L"IDS_PROPERTY_NAME_EMPTY");
        return;
    }
    object->SetName(name.c_str());
    PanelCore::ReportStored(object, static_cast<int>(kNameRow));
    SetRow(panel, kPathRow, std::wstring(dynamic_cast<ISolutionProperty*>(object)->GetFilePath()));
}

}  // namespace silvaro
