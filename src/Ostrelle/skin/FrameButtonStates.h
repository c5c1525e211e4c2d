#pragma once
// The looks of single buttons: each redraw copies the prepared image of a button's
// new state straight onto the window (no full repaint), the hover look respects the
// rules of when a button may light up, and the tool tip text of each button.

#include "Ostrelle/skin/IFrameSkinHost.h"
#include "Ostrelle/skin/SkinModel.h"

namespace ostrelle {

class CFrameButtonStates {
public:
    CFrameButtonStates(FrameSkin& skin, IFrameSkinHost& host) : m_skin(skin), m_host(host) {}

    // Shows `state` on the button: nothing when it is the button's state already,
    // when the image does not exist or when the window cannot be drawn on.
    void SetState(SkinButton& button, int state);
    // The same for the element with that command id (the tab buttons included).
    void SetStateById(int commandId, int state);
    // The volume thumb, at the slider's x + value / 4 + 1 (integer division).
    void SetVolumeThumbState(int state);
    // The slider composed alone and copied to its place.
    void RedrawVolumeSlider();

    void SetButtonHot(int id, bool hot);
    // Hands the button's tip to the tool tip window; 0, or -1 for an id without a tip.
    int ShowButtonTip(int id);

    // Whether the play-control element with that id is the one shown now.
    bool IsShown(int id) const;

private:
    QPoint Position(const SkinButton& button) const;
    void SetPanelTabHot(SkinButton& tab, int id, int look);

    FrameSkin& m_skin;
    IFrameSkinHost& m_host;
};

}  // namespace ostrelle
