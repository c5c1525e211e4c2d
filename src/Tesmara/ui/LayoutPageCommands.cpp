#include "Tesmara/ui/LayoutPageCommands.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CHUBAddressSelectDlg.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/CVirtualPointSettingDlg.h"
#include "Tesmara/layout/LayoutCommandRules.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/PixelDecompositionDialog.h"

#include <QDialog>

namespace tesmara {

void LayoutPageCommands::AddButtons(ModuleDesignToolbar& toolbar, const void* group, const QString& folder)
{
    const struct {
        int command;
        const char* image;
        const wchar_t* key;
    } layoutButtons[] = {{kDesignCells, "toolbaricon_cell.png", L"IDS_MODULE_CELLDLG_TITLE"},
                         {layoutcommand::kWholeWorkArea, "toolbaricon_area_all.png", L"IDS_MODULE_LAYOUT_AREA_ALL"},
                         {layoutcommand::kClearWorkArea, "toolbaricon_area_clear.png", L"IDS_MODULE_LAYOUT_AREA_CLEAR"},
                         {layoutcommand::kAddCells, "toolbaricon_area_add.png", L"IDS_MODULE_LAYOUT_AREA_ADD"},
                         {layoutcommand::kRemoveCells, "toolbaricon_area_remove.png", L"IDS_MODULE_LAYOUT_AREA_REMOVE"},
                         {layoutcommand::kDecompose, "toolbaricon_decompose.png", L"IDS_MODULE_LAYOUT_DECOMPOSE"},
                         {layoutcommand::kRedView, "toolbaricon_view_red.png", L"IDS_MODULE_LAYOUT_VIEW_RED"},
                         {layoutcommand::kGreenView, "toolbaricon_view_green.png", L"IDS_MODULE_LAYOUT_VIEW_GREEN"},
                         {layoutcommand::kBlueView, "toolbaricon_view_blue.png", L"IDS_MODULE_LAYOUT_VIEW_BLUE"},
                         {layoutcommand::kBeginWalkArea, "toolbaricon_walk_area.png", L"IDS_MODULE_LAYOUT_WALK_AREA"},
                         {layoutcommand::kStartWalking, "toolbaricon_walk_start.png", L"IDS_MODULE_LAYOUT_WALK_START"},
                         {layoutcommand::kWalkRed, "toolbaricon_walk_red.png", L"IDS_MODULE_LAYOUT_WALK_RED"},
                         {layoutcommand::kWalkGreen, "toolbaricon_walk_green.png", L"IDS_MODULE_LAYOUT_WALK_GREEN"},
                         {layoutcommand::kWalkBlue, "toolbaricon_walk_blue.png", L"IDS_MODULE_LAYOUT_WALK_BLUE"},
                         {layoutcommand::kWalkMarker, "toolbaricon_walk_marker.png", L"IDS_MODULE_LAYOUT_WALK_MARKER"},
                         {layoutcommand::kResetWalk, "toolbaricon_walk_reset.png", L"IDS_MODULE_LAYOUT_WALK_RESET"},
                         {layoutcommand::kHardwareWalk, "toolbaricon_walk_hardware.png",
                          L"IDS_MODULE_LAYOUT_WALK_HARDWARE"},
                         {layoutcommand::kClickWalk, "toolbaricon_walk.png", L"IDS_MODULE_LAYOUT_WALK"},
                         {kInsertVirtualPoints, "toolbaricon_ivp.png", L"IDS_MODULE_LAYOUT_VIRTUAL"},
                         {kFinishWalk, "toolbaricon_finish.png", L"IDS_MODULE_STEP5DLG_LAYOUT_FINISH"}};
    for (const auto& button : layoutButtons)
        toolbar.AddButton(group, button.command, folder + QString::fromLatin1(button.image),
                          LoadModuleDesignText(button.key));
}

bool LayoutPageCommands::Designable() const { return m_panel.hasDocument() && m_doc.info.defined; }

int LayoutPageCommands::NoWorkArea()
{
    m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_LAYOUT_NO_WORKAREA",
                                                          QStringLiteral("Please create a work area.")));
    return -1;
}

int LayoutPageCommands::Run(int command)
{
    using layoutcommand::ToolMode;
    if (!Designable())
        return -1;
    if (command == kDesignCells)
        return m_panel.designCells();
    LayoutModel& model = m_view.Model();
    switch (command) {
    case layoutcommand::kWholeWorkArea:
    case layoutcommand::kClearWorkArea:
        model.SetWholeWorkArea(command == layoutcommand::kWholeWorkArea);
        m_view.SetMode(command == layoutcommand::kWholeWorkArea ? ToolMode::WholeArea : ToolMode::ClearedArea);
        m_view.update();
        m_panel.changed();
        return 0;
    case layoutcommand::kAddCells: m_view.SetMode(ToolMode::AddCells); return 0;
    case layoutcommand::kRemoveCells: m_view.SetMode(ToolMode::RemoveCells); return 0;
    case layoutcommand::kBeginWalkArea:
        if (!model.HasWorkArea())
            return NoWorkArea();
        m_view.SetMode(ToolMode::WalkArea);
        model.ApplyPixelDecomposition(0, 0, 0);
        m_view.ShowSingleColour(std::nullopt);
        m_view.RebuildTiles(true);
        m_panel.buttonsChanged();
        m_panel.changed();
        return 0;
    case layoutcommand::kDecompose: {
        if (!model.HasWorkArea())
            return NoWorkArea();
        m_view.SetMode(ToolMode::Decomposed);
        PixelDecompositionDialog dialog(PluginFolder(), m_parent);
        const auto& modes = m_doc.layout.decomposition;
        dialog.SetInput(modes[0], modes[1], modes[2]);
        if (m_panel.prompts().Run(dialog) != QDialog::Accepted)
            return -1;
        model.ApplyPixelDecomposition(uint32_t(dialog.Choice(0)), uint32_t(dialog.Choice(1)),
                                      uint32_t(dialog.Choice(2)));
        m_view.ShowSingleColour(std::nullopt);
        m_view.RebuildTiles(true);
        m_panel.buttonsChanged();
        m_panel.changed();
        return 0;
    }
    case layoutcommand::kRedView:
    case layoutcommand::kGreenView:
    case layoutcommand::kBlueView: {
        // Pressed again, a colour's view ends in the decomposed view of every colour.
        const int colour = command - layoutcommand::kRedView;
        if (layoutcommand::ViewColour(m_view.Mode()) == colour) {
            const auto& modes = m_doc.layout.decomposition;
            model.ApplyPixelDecomposition(modes[0], modes[1], modes[2]);
            m_view.SetMode(ToolMode::Decomposed);
            m_view.ShowSingleColour(std::nullopt);
            m_view.RebuildTiles(true);
        } else {
            m_view.SetMode(static_cast<ToolMode>(static_cast<int>(ToolMode::RedView) + colour));
            m_view.ShowSingleColour(colour);
        }
        return 0;
    }
    case layoutcommand::kWalkMarker: {
        const auto& groups = m_doc.layout.groups;
        const LayoutModel::WalkCursor cursor = model.Cursor();
        if (!m_view.ManualWalkingMode() || groups.empty() || cursor.group >= groups.size() ||
            cursor.row >= groups[cursor.group].rows.size())
            return -1;
        m_view.ToggleWalkMarker();
        return 0;
    }
    case layoutcommand::kStartWalking: {
        const layoutcommand::WalkFlags flags = m_view.Flags();
        if (!flags.allowed || flags.finished)
            return -1;
        if (!m_doc.socket.IsComplete()) {
            m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_LAYOUT_CHECK_SOCKET",
                                                       QStringLiteral("Please check socket design.")));
            return -1;
        }
        m_view.StartWalkingPointWorker(0);
        return 0;
    }
    case layoutcommand::kResetWalk:
        if (!m_view.Flags().allowed)
            return -1;
        m_view.SetMode(ToolMode::WalkReset);
        m_view.StartWalkingPointWorker(2);
        return 0;
    case layoutcommand::kWalkRed:
    case layoutcommand::kWalkGreen:
    case layoutcommand::kWalkBlue:
        if (!m_view.ManualWalkingMode()) {
            m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_LAYOUT_NO_MANUAL_WALK",
                                                       QStringLiteral("未选择手动走点")));
            return -1;
        }
        m_view.SetMode(
            static_cast<ToolMode>(static_cast<int>(ToolMode::WalkRed) + command - layoutcommand::kWalkRed));
        m_view.setFocus();
        return 0;
    case layoutcommand::kHardwareWalk:
        if (m_doc.layout.walkFinished) {
            m_view.StartHardwareWalkTest();
            return 0;
        }
        [[fallthrough]];
    case layoutcommand::kClickWalk:
        if (!model.HasWorkArea())
            return NoWorkArea();
        if (command == layoutcommand::kHardwareWalk)
            m_view.StartHardwareWalk();
        else
            m_view.StartManualWalk({});
        m_view.setFocus();
        m_panel.changed();
        return 0;
    case kInsertVirtualPoints: {
        int size = 0, virtuals = 0;
        if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk || !model.VirtualPointCounts(size, virtuals))
            return -1;  // only while the first pass is walked
        CVirtualPointSettingDlg dialog(size, virtuals, m_parent);
        if (m_panel.prompts().Run(dialog) != QDialog::Accepted)
            return -1;
        model.AppendVirtualPoints(dialog.InsertCount());
        m_panel.changed();
        return 0;
    }
    case kFinishWalk:
        if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk || !model.GenerateWalk(true)) {
            m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_LAYOUT_NOSUPPORTEP",
                                                       QStringLiteral("This mode is not supported!!!")));
            return -1;
        }
        m_view.SetTool(CLedLayoutCtrl::Tool::None);
        m_view.update();
        m_panel.buttonsChanged();
        m_panel.changed();
        m_panel.walkFinished();
        return 0;
    default: return -1;
    }
}

int LayoutPageCommands::RunStripCommand(int command)
{
    if (!Designable())
        return -1;
    switch (command) {
    case CIEPToolbar::kMagnify: return m_view.ZoomIn() ? 0 : -1;
    case CIEPToolbar::kReduce: return m_view.ZoomOut() ? 0 : -1;
    case CIEPToolbar::kRepeat: {
        if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk)
            return -1;
        const LayoutModel::Step step = m_view.WalkStepBack();
        return step == LayoutModel::Step::SteppedBack || step == LayoutModel::Step::Waiting ? 0 : -1;
    }
    case CIEPToolbar::kFinish: return Run(kFinishWalk);
    case CIEPToolbar::kOptions: {
        // The dialog stores every choice at once: its result changes nothing.
        CHUBAddressSelectDlg dialog(m_view.HubPlugAddress(), m_parent);
        m_panel.prompts().Run(dialog);
        return 0;
    }
    case CIEPToolbar::kVirtualPoints: return Run(kInsertVirtualPoints);
    default: return -1;
    }
}

void LayoutPageCommands::UpdateButtons(ModuleDesignToolbar& toolbar)
{
    m_view.SetWalkAllowed(Designable() && m_doc.socket.IsComplete());
    const layoutcommand::WalkFlags flags = m_view.Flags();
    toolbar.EnableButton(kDesignCells, Designable());
    for (int command : layoutcommand::kToolbarOrder)
        toolbar.EnableButton(command, Designable() && layoutcommand::IsEnabled(command, flags));
}

}  // namespace tesmara
