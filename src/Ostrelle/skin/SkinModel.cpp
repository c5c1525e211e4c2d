/*
 * Finds the skin's elements by command id and turns their stored offsets into client positions.
 * The positions are worked out from the size passed in and not kept, so they are right only for
 * that size.
 */
#include "Ostrelle/skin/SkinModel.h"

#include <algorithm>

namespace ostrelle {

QFont SkinFont::ToQFont() const
{
    QFont font(family);
    // Rounds to the nearest whole pixel, 10.5 to 11, and keeps at least 1 because Qt refuses a
    // pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The skin keeps ownership; the pointer lasts as long as the tab does, even if the list grows.
SkinButton* FrameSkin::TabButton(int commandId) const
{
    for (const auto& tab : tabButtons) {
        if (tab->commandId == commandId)
            return tab.get();
    }
    return nullptr;
}

SkinButton* FrameSkin::Find(int commandId)
{
    for (SkinButton* button : {&minimizeButton, &restoreButton, &maximizeButton, &closeButton, &backButton,
                               &backHistoryButton, &forwardButton, &forwardHistoryButton, &upButton, &playButton,
                               &pauseButton, &previewButton, &playFileInfoButton, &previousProgramButton,
                               &stopButton, &nextProgramButton, &soundButton, &volumeSlider.thumb}) {
        // Elements not set up yet have the id 0, so a search for 0 must not match them.
        if (button->commandId == commandId && commandId != 0)
            return button;
    }
    return TabButton(commandId);
}

// For a client width of 1000 and a bar at x 100 this is 884, which ends the bar 16 pixels before
// the right edge.
int TabBarWidth(const QRect& tabBar, int clientWidth) { return clientWidth - tabBar.x() - 16; }

QPoint AnchoredPosition(const SkinButton& button, int clientWidth, int clientHeight, const QRect& tabBar)
{
    switch (button.anchor) {
    case Anchor::TopRight:
        return {clientWidth + button.x, button.y};
    case Anchor::TopLeft:
        return {button.x, button.y};
    case Anchor::Tab:
        if (button.x >= 0)
            return {button.x, button.y};
        // With that bar and x -50 the tab lies at 100 + 884 - 50 + 1 = 935.
        return {tabBar.x() + TabBarWidth(tabBar, clientWidth) + button.x + 1, button.y};
    case Anchor::BottomLeft:
        return {button.x, clientHeight + button.y};
    case Anchor::BottomRight:
        // Offsets from the right or bottom edge are negative: y -40 at height 600 gives 560.
        return {clientWidth + button.x, clientHeight + button.y};
    }
    return {button.x, button.y};
}

QRect AnchoredRect(const SkinButton& button, int clientWidth, int clientHeight, const QRect& tabBar)
{
    return {AnchoredPosition(button, clientWidth, clientHeight, tabBar), QSize(button.cx, button.cy)};
}

}  // namespace ostrelle
