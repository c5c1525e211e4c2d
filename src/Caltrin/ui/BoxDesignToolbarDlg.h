#pragma once
// The strip of image buttons above the box design panel: the designers' shared
// toolbar with the box's configuration (ids 0x20000 and up, the first button at 5).
// The panel registers itself as the owner of one button group, adds its buttons and
// enables or disables them; a click goes to the owner as its command id.

#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ImageButtonToolbar.h"

namespace caltrin {

class BoxDesignToolbarDlg final : public ImageButtonToolbar, public DesignToolbar {
public:
    BoxDesignToolbarDlg();
    ~BoxDesignToolbarDlg() override;

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    using ImageButtonToolbar::AddButton;
    bool AddButton(const wchar_t* tooltip, int commandId, const wchar_t* imageFile, bool enabled);
};

}  // namespace caltrin
