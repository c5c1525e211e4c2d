/*
 * Connects the layout page's buttons to the canvas, its model and the document. The constructor
 * registers a lambda for each command in one of two tables and sets the same guard on both, so
 * that Run and RunStripCommand reach the private methods below through a table. Those methods
 * check their own preconditions, change the model or the canvas mode, and then tell the panel
 * through its callbacks what has to be refreshed. They return 0 when carried out and -1 when
 * refused or cancelled. UpdateButtons brings the toolbar's enable states in line with the document
 * and the canvas.
 */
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

// The registered lambdas capture this, so the object must stay at its address while its tables are
// in use. The document and the view are held by reference and have to outlive it.
LayoutPageCommands::LayoutPageCommands(ModuleDocument& doc, CLedLayoutCtrl& view, QWidget* parent, Panel panel)
    : m_doc(doc), m_view(view), m_parent(parent), m_panel(std::move(panel))
{
    RegisterToolbarCommands();
    RegisterStripCommands();
    m_toolbarCommands.SetGuard([this] { return Designable(); });
    m_stripCommands.SetGuard([this] { return Designable(); });
}

void LayoutPageCommands::RegisterToolbarCommands()
{
    namespace lc = layoutcommand;
    // Every entry carries its id, text key, picture and action together, and AddButtons builds its
    // buttons from the same entries. Finishing the walk and the virtual points are registered in
    // the strip's table too, with the same methods behind them.
    const CommandTable::Command commands[] = {
        {kDesignCells, L"IDS_MODULE_CELLDLG_TITLE", "toolbaricon_cell.png", [this] { return m_panel.designCells(); }},
        {lc::kWholeWorkArea, L"IDS_MODULE_LAYOUT_AREA_ALL", "toolbaricon_area_all.png",
         [this] { return SetWorkArea(true); }},
        {lc::kClearWorkArea, L"IDS_MODULE_LAYOUT_AREA_CLEAR", "toolbaricon_area_clear.png",
         [this] { return SetWorkArea(false); }},
        {lc::kAddCells, L"IDS_MODULE_LAYOUT_AREA_ADD", "toolbaricon_area_add.png",
         [this] {
             m_view.SetMode(lc::ToolMode::AddCells);
             return 0;
         }},
        {lc::kRemoveCells, L"IDS_MODULE_LAYOUT_AREA_REMOVE", "toolbaricon_area_remove.png",
         [this] {
             m_view.SetMode(lc::ToolMode::RemoveCells);
             return 0;
         }},
        {lc::kDecompose, L"IDS_MODULE_LAYOUT_DECOMPOSE", "toolbaricon_decompose.png", [this] { return Decompose(); }},
        {lc::kRedView, L"IDS_MODULE_LAYOUT_VIEW_RED", "toolbaricon_view_red.png", [this] { return ColourView(0); }},
        {lc::kGreenView, L"IDS_MODULE_LAYOUT_VIEW_GREEN", "toolbaricon_view_green.png",
         [this] { return ColourView(1); }},
        {lc::kBlueView, L"IDS_MODULE_LAYOUT_VIEW_BLUE", "toolbaricon_view_blue.png", [this] { return ColourView(2); }},
        {lc::kBeginWalkArea, L"IDS_MODULE_LAYOUT_WALK_AREA", "toolbaricon_walk_area.png",
         [this] { return BeginWalkArea(); }},
        {lc::kStartWalking, L"IDS_MODULE_LAYOUT_WALK_START", "toolbaricon_walk_start.png",
         [this] { return StartWalking(); }},
        {lc::kWalkRed, L"IDS_MODULE_LAYOUT_WALK_RED", "toolbaricon_walk_red.png", [this] { return ManualWalkTool(0); }},
        {lc::kWalkGreen, L"IDS_MODULE_LAYOUT_WALK_GREEN", "toolbaricon_walk_green.png",
         [this] { return ManualWalkTool(1); }},
        {lc::kWalkBlue, L"IDS_MODULE_LAYOUT_WALK_BLUE", "toolbaricon_walk_blue.png",
         [this] { return ManualWalkTool(2); }},
        {lc::kWalkMarker, L"IDS_MODULE_LAYOUT_WALK_MARKER", "toolbaricon_walk_marker.png",
         [this] { return ToggleWalkMarker(); }},
        {lc::kResetWalk, L"IDS_MODULE_LAYOUT_WALK_RESET", "toolbaricon_walk_reset.png", [this] { return ResetWalk(); }},
        {lc::kHardwareWalk, L"IDS_MODULE_LAYOUT_WALK_HARDWARE", "toolbaricon_walk_hardware.png",
         [this] { return StartWalk(true); }},
        {lc::kClickWalk, L"IDS_MODULE_LAYOUT_WALK", "toolbaricon_walk.png", [this] { return StartWalk(false); }},
        {CIEPToolbar::kVirtualPoints, L"IDS_MODULE_LAYOUT_VIRTUAL", "toolbaricon_ivp.png",
         [this] { return InsertVirtualPoints(); }},
        {CIEPToolbar::kFinish, L"IDS_MODULE_STEP5DLG_LAYOUT_FINISH", "toolbaricon_finish.png", [this] { return FinishWalk(); }},
        {kSwitchToBackground, L"IDS_MODULE_PAGE_BACKGROUND", "toolbaricon_background.png",
         [this] {
             m_panel.showBackground();
             return 0;
         }},
    };
    for (const CommandTable::Command& command : commands)
        m_toolbarCommands.Register(command);
}

void LayoutPageCommands::RegisterStripCommands()
{
    // Go by the method called, not by the text key: the key ending in ZOONOUT belongs to the
    // command that zooms in, and the one ending in ZOONIN to the command that zooms out.
    const CommandTable::Command commands[] = {
        {CIEPToolbar::kMagnify, L"IDS_MODULE_STEP5DLG_LAYOUT_ZOONOUT", "toolbaricon_magnify.png",
         [this] { return m_view.ZoomIn() ? 0 : -1; }},
        {CIEPToolbar::kReduce, L"IDS_MODULE_STEP5DLG_LAYOUT_ZOONIN", "toolbaricon_zoolout.png",
         [this] { return m_view.ZoomOut() ? 0 : -1; }},
        {CIEPToolbar::kRepeat, L"IDS_MODULE_STEP5DLG_LAYOUT_REPEAT", "toolbaricon_repeat.png",
         [this] { return WalkStepBack(); }},
        {CIEPToolbar::kFinish, L"IDS_MODULE_STEP5DLG_LAYOUT_FINISH", "toolbaricon_finish.png",
         [this] { return FinishWalk(); }},
        {CIEPToolbar::kOptions, L"IDS_MODULE_STEP5DLG_LAYOUT_OPATION", "toolbaricon_option.png",
         [this] { return ChooseHubPlugAddress(); }},
        {CIEPToolbar::kVirtualPoints, L"IDS_MODULE_LAYOUT_VIRTUAL", "toolbaricon_ivp.png",
         [this] { return InsertVirtualPoints(); }},
    };
    for (const CommandTable::Command& command : commands)
        m_stripCommands.Register(command);
}

void LayoutPageCommands::AddButtons(ModuleDesignToolbar& toolbar, const void* group, const QString& folder) const
{
    for (const CommandTable::Command& command : m_toolbarCommands.Commands())
        toolbar.AddButton(group, command.id, folder + QString::fromLatin1(command.image),
                          LoadModuleDesignText(command.text));
}

// hasDocument is asked first; without a document, info is not looked at.
bool LayoutPageCommands::Designable() const { return m_panel.hasDocument() && m_doc.info.defined; }

// Tells the user and returns -1 in one step, so a command can end with "return NoWorkArea()".
int LayoutPageCommands::NoWorkArea()
{
    m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_LAYOUT_NO_WORKAREA",
                                                          QStringLiteral("Please create a work area.")));
    return -1;
}

int LayoutPageCommands::SetWorkArea(bool whole)
{
    m_view.Model().SetWholeWorkArea(whole);
    m_view.SetMode(whole ? layoutcommand::ToolMode::WholeArea : layoutcommand::ToolMode::ClearedArea);
    m_view.update();
    m_panel.changed();
    return 0;
}

int LayoutPageCommands::BeginWalkArea()
{
    LayoutModel& model = m_view.Model();
    if (!model.HasWorkArea())
        return NoWorkArea();
    // The work area is checked before this point, so a refused command leaves both the mode and
    // the decomposition as they were. After it, the three decomposition choices are reset to 0
    // whatever was set before.
    m_view.SetMode(layoutcommand::ToolMode::WalkArea);
    model.ApplyPixelDecomposition(0, 0, 0);
    return DecompositionChanged();
}

int LayoutPageCommands::DecompositionChanged()
{
    // Both callers have just applied a new decomposition to the model. The canvas leaves its
    // single-colour view and rebuilds its tiles before the panel is told, so the panel's callbacks
    // meet a canvas that already matches the model.
    m_view.ShowSingleColour(std::nullopt);
    m_view.RebuildTiles(true);
    m_panel.buttonsChanged();
    m_panel.changed();
    return 0;
}

int LayoutPageCommands::Decompose()
{
    LayoutModel& model = m_view.Model();
    if (!model.HasWorkArea())
        return NoWorkArea();
    m_view.SetMode(layoutcommand::ToolMode::Decomposed);
    PixelDecompositionDialog dialog(PluginFolder(), m_parent);
    const auto& modes = m_doc.layout.decomposition;
    // The dialog opens with the choices stored in the document. Nothing is applied to the model
    // unless it is accepted; a cancel returns -1 with the stored choices unchanged.
    dialog.SetInput(modes[0], modes[1], modes[2]);
    if (m_panel.prompts().Run(dialog) != QDialog::Accepted)
        return -1;
    model.ApplyPixelDecomposition(uint32_t(dialog.Choice(0)), uint32_t(dialog.Choice(1)), uint32_t(dialog.Choice(2)));
    return DecompositionChanged();
}

int LayoutPageCommands::ColourView(int colour)
{
    using layoutcommand::ToolMode;
    // Pressed again, a colour's view ends in the decomposed view of every colour.
    if (layoutcommand::ViewColour(m_view.Mode()) == colour) {
        // The stored choices are applied again unchanged; only the view is different, so the panel
        // is not told of a design change here.
        const auto& modes = m_doc.layout.decomposition;
        m_view.Model().ApplyPixelDecomposition(modes[0], modes[1], modes[2]);
        m_view.SetMode(ToolMode::Decomposed);
        m_view.ShowSingleColour(std::nullopt);
        m_view.RebuildTiles(true);
    } else {
        // Colours are 0 red, 1 green and 2 blue. The sum works only while the three view modes are
        // consecutive in that order: green gives RedView + 1.
        m_view.SetMode(static_cast<ToolMode>(static_cast<int>(ToolMode::RedView) + colour));
        m_view.ShowSingleColour(colour);
    }
    return 0;
}

int LayoutPageCommands::ToggleWalkMarker()
{
    const auto& groups = m_doc.layout.groups;
    const LayoutModel::WalkCursor cursor = m_view.Model().Cursor();
    // The cursor can point past the end, so the group is checked before it is used as an index and
    // the row after that. With two groups of 16 rows, group 1 row 15 passes, while group 1 row 16
    // and group 2 are refused.
    if (!m_view.ManualWalkingMode() || groups.empty() || cursor.group >= groups.size() ||
        cursor.row >= groups[cursor.group].rows.size())
        return -1;
    m_view.ToggleWalkMarker();
    return 0;
}

int LayoutPageCommands::StartWalking()
{
    const layoutcommand::WalkFlags flags = m_view.Flags();
    // A walk that is not allowed or already finished is refused without a message. Only an
    // incomplete socket, tested next on the document itself, is explained to the user.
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

int LayoutPageCommands::ResetWalk()
{
    // Unlike StartWalking, this does not test the finished flag, so a finished walk can be reset
    // as well.
    if (!m_view.Flags().allowed)
        return -1;
    m_view.SetMode(layoutcommand::ToolMode::WalkReset);
    m_view.StartWalkingPointWorker(2);
    return 0;
}

int LayoutPageCommands::ManualWalkTool(int colour)
{
    using layoutcommand::ToolMode;
    if (!m_view.ManualWalkingMode()) {
        m_panel.prompts().Tell(m_parent,
                               LoadModuleDesignText(L"IDS_MODULE_LAYOUT_NO_MANUAL_WALK", QStringLiteral("未选择手动走点")));
        return -1;
    }
    // As in ColourView, the colour is an offset, here from WalkRed: blue is WalkRed + 2, so the
    // three walking modes have to stay consecutive in this order.
    m_view.SetMode(static_cast<ToolMode>(static_cast<int>(ToolMode::WalkRed) + colour));
    // The click on the toolbar may have left the keyboard focus elsewhere; the canvas takes it for
    // the walking that follows.
    m_view.setFocus();
    return 0;
}

int LayoutPageCommands::StartWalk(bool onHardware)
{
    // Once the walk is finished, the hardware walk is the walking test on the test hardware.
    if (onHardware && m_doc.layout.walkFinished) {
        m_view.StartHardwareWalkTest();
        return 0;
    }
    if (!m_view.Model().HasWorkArea())
        return NoWorkArea();
    if (onHardware)
        m_view.StartHardwareWalk();
    else
        m_view.StartManualWalk({});
    m_view.setFocus();
    m_panel.changed();
    return 0;
}

int LayoutPageCommands::InsertVirtualPoints()
{
    LayoutModel& model = m_view.Model();
    int size = 0, virtuals = 0;
    // The tool is tested first, so the model is asked for its counts only during a walk. The call
    // fills size and virtuals, which the dialog then shows.
    if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk || !model.VirtualPointCounts(size, virtuals))
        return -1;  // only while the first pass is walked
    CVirtualPointSettingDlg dialog(size, virtuals, m_parent);
    if (m_panel.prompts().Run(dialog) != QDialog::Accepted)
        return -1;
    // An entry that was not a number arrives here as 0.
    model.AppendVirtualPoints(dialog.InsertCount());
    m_panel.changed();
    return 0;
}

int LayoutPageCommands::FinishWalk()
{
    // The order matters: GenerateWalk changes nothing unless the walk tool is active, because the
    // first test already ends the condition. Both kinds of refusal give the same message.
    if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk || !m_view.Model().GenerateWalk(true)) {
        m_panel.prompts().Tell(m_parent, LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_LAYOUT_NOSUPPORTEP",
                                                              QStringLiteral("This mode is not supported!!!")));
        return -1;
    }
    // The tool is put away before the panel is told, so buttonsChanged sees the canvas without it.
    // A second "Finish" then fails the tool test above and is refused. walkFinished comes last,
    // after the changed design has been reported.
    m_view.SetTool(CLedLayoutCtrl::Tool::None);
    m_view.update();
    m_panel.buttonsChanged();
    m_panel.changed();
    m_panel.walkFinished();
    return 0;
}

int LayoutPageCommands::WalkStepBack()
{
    if (m_view.CurrentTool() != CLedLayoutCtrl::Tool::Walk)
        return -1;
    const LayoutModel::Step step = m_view.WalkStepBack();
    // Waiting counts as success beside SteppedBack; every other outcome of the step gives -1.
    return step == LayoutModel::Step::SteppedBack || step == LayoutModel::Step::Waiting ? 0 : -1;
}

int LayoutPageCommands::ChooseHubPlugAddress()
{
    // The dialog stores every choice at once: its result changes nothing.
    CHUBAddressSelectDlg dialog(m_view.HubPlugAddress(), m_parent);
    // Cancelling returns 0 too, and the panel gets no change report from here.
    m_panel.prompts().Run(dialog);
    return 0;
}

void LayoutPageCommands::UpdateButtons(ModuleDesignToolbar& toolbar)
{
    // The permission is set before the flags are read, so the states below rest on the document as
    // it is now: a module must be defined and its socket complete.
    m_view.SetWalkAllowed(Designable() && m_doc.socket.IsComplete());
    const layoutcommand::WalkFlags flags = m_view.Flags();
    // Designing cells needs nothing but a defined module, so it does not depend on the canvas
    // flags. The canvas commands need the module and the rule for their own id.
    toolbar.EnableButton(kDesignCells, Designable());
    for (int command : layoutcommand::kToolbarOrder)
        toolbar.EnableButton(command, Designable() && layoutcommand::IsEnabled(command, flags));
}

}  // namespace tesmara
