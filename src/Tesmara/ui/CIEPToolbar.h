#pragma once
// The walking-point strip above the LED layout canvas of the module layout page: the
// designers' shared toolbar with its own configuration (ids 65536 and up, the first
// button at 15, the current group laid out, the focus back to the main window after
// a click). The layout page adds one group with itself as owner and its six buttons.

#include "common/widgets/CommandTable.h"
#include "common/widgets/ImageButtonToolbar.h"

namespace tesmara {

class CIEPToolbar final : public ImageButtonToolbar {
public:
    // The layout page's commands.
    static constexpr int kReduce = 65569;   // "toolbaricon_zoolout.png"
    static constexpr int kMagnify = 65570;  // "toolbaricon_magnify.png"
    static constexpr int kRepeat = 65571;
    static constexpr int kFinish = 65572;
    static constexpr int kOptions = 65573;
    static constexpr int kVirtualPoints = 65574;
    static constexpr int kShow = 5;

    explicit CIEPToolbar(QWidget* parent = nullptr);

    using ImageButtonToolbar::AddButton;
    // `tooltip` may be null.
    bool AddButton(int commandId, const wchar_t* imageFile, const wchar_t* tooltip, bool enabled, bool visible);
    // With the show command 5 the buttons not made yet are made and laid out; the
    // strip is then shown (5) or hidden (any other command). Whether it was visible.
    int CreateButtons(int showCommand);
    // The layout page's group and the buttons of its six commands, all enabled and
    // visible; a click runs the command through `commands` (which must outlive the strip's group).
    void AddLayoutPageButtons(const void* page, const CommandTable& commands);
};

}  // namespace tesmara
