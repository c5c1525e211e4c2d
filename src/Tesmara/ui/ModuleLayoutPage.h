#pragma once
// The module designer's LED layout page: the walking-point strip above the layout
// canvas, the page's own vertical scroll bar right of the canvas and the page strip
// under it (the two bars span the canvas's offsets, each disabled while the module
// fits the canvas that way) and the walk status bar, which the canvas keeps up to date. The canvas tells and asks
// the user through the panel's prompts and reports every change of the design to it;
// a walk reset by its worker starts again from the channels the test hardware names.

#include "common/widgets/UserPrompts.h"

#include <QWidget>

#include <functional>

class CommandTable;
class QScrollBar;

namespace tesmara {

struct ModuleDocument;
class CCLayoutPageCtrl;
class CIEPToolbar;
class CLedLayoutCtrl;
class WalkStatusBar;

class ModuleLayoutPage final : public QWidget {
    Q_OBJECT
public:
    // What the page needs of the panel that shows it.
    struct Panel {
        std::function<UserPrompts&()> prompts;
        std::function<void()> changed;
    };
    // The strips' height above and under the canvas.
    static constexpr int kStripHeight = 40;
    // The width of the vertical scroll bar right of the canvas.
    static constexpr int kScrollBarWidth = 16;

    ModuleLayoutPage(ModuleDocument& document, Panel panel, QWidget* parent = nullptr);

    // The walking-point strip's buttons, each running its command of `commands`
    // (which must outlive the page); the strip then shows.
    void AddStripCommands(const CommandTable& commands);

    CLedLayoutCtrl* Canvas() const { return m_canvas; }
    CIEPToolbar* WalkPointStrip() const { return m_walkStrip; }
    CCLayoutPageCtrl* PageStrip() const { return m_pageStrip; }
    QScrollBar* VerticalScrollBar() const { return m_verticalBar; }
    WalkStatusBar* WalkStatus() const { return m_walkStatus; }

private:
    void UpdatePageStrip();
    void UpdateVerticalBar();

    Panel m_panel;
    CIEPToolbar* m_walkStrip;
    CLedLayoutCtrl* m_canvas;
    QScrollBar* m_verticalBar;
    CCLayoutPageCtrl* m_pageStrip;
    WalkStatusBar* m_walkStatus;
};

}  // namespace tesmara
