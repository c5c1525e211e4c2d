#pragma once
// The screen player windows as a group: their place in the window stacking order,
// the move onto the second monitor and back (background play), and the single-line
// text notification laid along the bottom edge of a screen.

#include "Dunmoray/editor/EditorContext.h"

#include <functional>

class IConfigFilebase;

// The primary monitor and the other one (the last one found when there are several);
// without a second monitor the other one is empty but starts at the primary's right.
struct MonitorRects {
    RECT primary{};
    RECT secondary{};
};

class PlayerPlacement {
public:
    PlayerPlacement(EditorContext& context, IConfigFilebase* config) : m_context(context), m_config(config) {}

    // Finds the monitors again when background play is switched on.
    std::function<MonitorRects()> findMonitors;
    // The screen player window's rectangle on the desktop; by default the screen's
    // own position and size.
    std::function<RECT(const ScreenEntry&)> windowRect;

    // 20489 without a rectangle to every screen player, in list order.
    void RefreshPlayerOrder();

    // Reads "PlayerParameter"/"BackgroundPlay" ("true" only, user settings first)
    // and the monitors; with background play on, stores the other monitor.
    void Load();
    // Switches background play, stores it and moves every screen player onto the
    // other monitor (on) or back (off). True.
    bool ToggleBackgroundPlay();
    bool BackgroundPlay() const { return m_backgroundPlay; }
    const MonitorRects& Monitors() const { return m_monitors; }

    // `text` is a single-line text item whose owner is a NotifyPlacement. Index -1
    // for every screen; an index past the end changes nothing. True.
    bool ShowScreenNotify(int index, IProperty* text);
    bool StopScreenNotify(int index);

private:
    void StoreMonitor();
    RECT WindowRect(const ScreenEntry& screen) const;
    template <typename Action>
    void ForScreens(int index, Action action);
    void ShowOn(ScreenEntry& screen, const IProperty& text);

    EditorContext& m_context;
    IConfigFilebase* m_config;
    bool m_backgroundPlay = false;
    MonitorRects m_monitors;
};
