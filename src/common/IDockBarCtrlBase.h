#pragma once
// A dock panel that a user-interface plug-in offers to the solution editor's dock
// area (interface IID_DOCK_BAR): in the player the editor's solution tree (panel
// 4096) and the property panel (panel 4097). The panel belongs to its plug-in:
// GetStatus and Release answer 0 and do nothing. Slot order is the contract.

#include "common/PluginInterfaces.h"

constexpr int32_t IID_DOCK_BAR = 0xffae;
constexpr int DOCK_PANEL_SOLUTION_TREE = 4096;
constexpr int DOCK_PANEL_PROPERTIES = 4097;

class IDockBarCtrlBase : public IBaseInterface {
public:
    // The file of the panel's 16 by 16 tab icon (black is transparent), owned by the
    // panel; null when it has none.
    virtual const wchar_t* GetIconPath() = 0;
    virtual const wchar_t* GetTitle() = 0;
    // Only panels answering true are docked.
    virtual bool IsDockable() = 0;
    virtual int InitContent() = 0;
    // Creates the panel's window in `parent` on the first call, then moves it to the
    // rectangle and shows it; 0, or -1 when the window cannot be made.
    virtual int Create(HWND parent, int x, int y, int cx, int cy) = 0;
    virtual int Hide() = 0;
    virtual void Move(int x, int y, int cx, int cy, bool repaint) = 0;
    virtual int GetPanelId() = 0;
    // Whether the panel takes part in the dock; SetFlag answers the previous value.
    virtual bool GetFlag() = 0;
    virtual bool SetFlag(bool shown) = 0;

protected:
    ~IDockBarCtrlBase() = default;
};
