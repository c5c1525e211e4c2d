#pragma once
// The large-screen designer's toolbar: the designers' shared image button strip with
// the large screen's configuration. Groups of image buttons, each group owned by the
// window its commands go to, each button made as it is added. Buttons (of the push
// type) are 28 x 28 pixels, 5 pixels from the left and 2 from the top, 33 apart; only
// the first group is shown and passes its commands on. Behind them the toolbar shows
// "toolbar_background.bmp" of the module folder unscaled from its top-left corner,
// or plain grey (100, 100, 100) while the picture is missing.

#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ImageButtonToolbar.h"

#include <QString>

class CGdipButton;

namespace vesperon {

class LargeScreenToolbar final : public ImageButtonToolbar, public DesignToolbar {
public:
    using Handler = CommandHandler;

    explicit LargeScreenToolbar(QWidget* parent = nullptr);

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    // A group of buttons whose commands go to `handler`; `owner` keys it.
    void AddButtonGroup(const void* owner, Handler handler);
    // False when the group is unknown or the command is already there. `image` is
    // the picture's whole path.
    bool AddButton(const void* owner, int command, const QString& image, const QString& tip);
    // The button of a command in any group.
    CGdipButton* Button(int command) const;

private:
    bool m_created = false;
};

}  // namespace vesperon
