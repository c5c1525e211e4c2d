#pragma once
// The commands of the module designer's layout page: its toolbar's work-area, colour
// view and walking-point commands, the walking-point strip above the canvas, and the
// enable states of the toolbar's canvas commands. Each command is registered once, in
// the table of the toolbar or of the strip, with its text key, its picture and what it
// does; the buttons are made from the tables and run their commands through them. The
// panel lends the document, the layout canvas and its own state through `Panel`.

#include "common/widgets/CommandTable.h"
#include "common/widgets/UserPrompts.h"
#include <QString>

#include <functional>

class QWidget;

namespace tesmara {

class ModuleDesignToolbar;
class CLedLayoutCtrl;
struct ModuleDocument;

class LayoutPageCommands {
public:
    // The toolbar commands of the layout page beside the canvas commands of
    // LayoutCommandRules (finishing the walk and the virtual points are the
    // walking-point strip's commands, `CIEPToolbar::kFinish` and `kVirtualPoints`).
    static constexpr int kDesignCells = 65550;
    // The layout page's button that shows the background page.
    static constexpr int kSwitchToBackground = 65568;

    struct Panel {
        std::function<bool()> hasDocument;
        std::function<UserPrompts&()> prompts;
        std::function<void()> changed;         // the design changed
        std::function<void()> buttonsChanged;  // the canvas commands' enable states may have
        std::function<int()> designCells;      // command 65550
        std::function<void()> walkFinished;    // "Finish" generated the walk
        std::function<void()> showBackground;  // command 65568
    };

    LayoutPageCommands(ModuleDocument& doc, CLedLayoutCtrl& view, QWidget* parent, Panel panel);

    // The commands of the designer's toolbar and of the walking-point strip; every
    // command is refused while no module is defined.
    const CommandTable& ToolbarCommands() const { return m_toolbarCommands; }
    const CommandTable& StripCommands() const { return m_stripCommands; }
    // Adds the toolbar's buttons to its group `group`, pictures from `folder`.
    void AddButtons(ModuleDesignToolbar& toolbar, const void* group, const QString& folder) const;

    // The layout page's toolbar commands: 65551 whole work area, 65563 clear it,
    // 65552 / 65564 add / remove cells by clicks, 65566 walk on the hardware, 65567
    // walk by clicks alone, 65572 finish the walk, 65568 the background page; 0 when
    // carried out, -1 when refused.
    int Run(int command) const { return m_toolbarCommands.Run(command); }
    // The walking-point strip's commands: 65570 zoom in, 65569 zoom out, 65571 one
    // step back, 65572 finish the walk, 65573 the HUB plug address, 65574 virtual
    // points; 0 when carried out, -1 when refused.
    int RunStripCommand(int command) const { return m_stripCommands.Run(command); }
    // The canvas commands' enable states on `toolbar`.
    void UpdateButtons(ModuleDesignToolbar& toolbar);

private:
    void RegisterToolbarCommands();
    void RegisterStripCommands();
    bool Designable() const;
    int NoWorkArea();
    int SetWorkArea(bool whole);
    int BeginWalkArea();
    // Every colour shown again over the tiles of the new decomposition; 0.
    int DecompositionChanged();
    int Decompose();
    int ColourView(int colour);
    int ToggleWalkMarker();
    int StartWalking();
    int ResetWalk();
    int ManualWalkTool(int colour);
    int StartWalk(bool onHardware);
    int InsertVirtualPoints();
    int FinishWalk();
    int WalkStepBack();
    int ChooseHubPlugAddress();

    ModuleDocument& m_doc;
    CLedLayoutCtrl& m_view;
    QWidget* m_parent;
    Panel m_panel;
    CommandTable m_toolbarCommands;
    CommandTable m_stripCommands;
};

}  // namespace tesmara
