/*
 * Changes the look of single buttons by copying a prepared state image to the window, without a
 * full repaint. Hover changes enter through SetButtonHot, which applies the playing, muted and
 * panel rules and then hands over to SetState, where the copy is made and the new state recorded.
 * The skin holds the buttons and their states; the host answers questions about the program and
 * does the drawing. The file also picks the tool tip text for an id.
 */
#include "Ostrelle/skin/FrameButtonStates.h"

#include "Ostrelle/skin/FramePainter.h"

namespace ostrelle {

QPoint CFrameButtonStates::Position(const SkinButton& button) const
{
    const QSize size = m_host.ClientSize();
    return AnchoredPosition(button, size.width(), size.height(), m_skin.tabBar);
}

void CFrameButtonStates::SetState(SkinButton& button, int state)
{
    if (!m_host.CanDraw())
        return;
    // Comparing with the recorded state avoids needless copies when the mouse moves within one
    // button.
    if (state == button.state || !button.HasImage(state))
        return;
    QPoint at = Position(button);
    // The thumb is recognised by address, as its place follows from the slider's value and not
    // from its own geometry. A value of 100 puts it 100 / 4 + 1 = 26 pixels right of the slider.
    // ComposeSlider has to arrive at the same offset, or the thumb would jump between a single
    // redraw and a full paint.
    if (&button == &m_skin.volumeSlider.thumb) {
        const QSize size = m_host.ClientSize();
        at = QPoint(size.width() + m_skin.volumeSlider.x + m_skin.volumeSlider.value / 4 + 1,
                    size.height() + m_skin.volumeSlider.y);
    }
    m_host.Blit(button.stateImages[static_cast<size_t>(state)], at);
    // Recorded only after the copy, so a call that returned early leaves the old state in place
    // and the same request can succeed later.
    button.state = state;
}

void CFrameButtonStates::SetStateById(int commandId, int state)
{
    if (SkinButton* button = m_skin.Find(commandId))
        SetState(*button, state);
}

void CFrameButtonStates::SetVolumeThumbState(int state) { SetState(m_skin.volumeSlider.thumb, state); }

void CFrameButtonStates::RedrawVolumeSlider()
{
    const SkinSlider& slider = m_skin.volumeSlider;
    if (!m_host.CanDraw() || !slider.enabled || slider.trackImage.isNull())
        return;
    const QSize size = m_host.ClientSize();
    // Uses the same composition as the full paint, so both give the same picture.
    m_host.Blit(CFramePainter::ComposeSlider(slider), QPoint(size.width() + slider.x, size.height() + slider.y));
}

// Play and pause exclude each other, as do preview and file info, and restore and maximise.
// Playing while paused shows play together with file info, since that second pair ignores the
// pause. The painter's choice in PaintBottomBarItems follows the same conditions and has to change
// along with these.
bool CFrameButtonStates::IsShown(int id) const
{
    const bool playing = m_host.IsPlaying();
    const bool paused = m_host.IsPaused();
    switch (id) {
    case ID_PLAY:
        return !playing || paused;
    case ID_PAUSE:
        return playing && !paused;
    case ID_PREVIEW:
        return !playing;
    case ID_PLAY_FILE_INFO:
        return playing;
    case ID_RESTORE:
        return m_host.IsZoomed();
    case ID_MAXIMIZE:
        return !m_host.IsZoomed();
    default:
        return true;
    }
}

void CFrameButtonStates::SetPanelTabHot(SkinButton& tab, int id, int look)
{
    const std::optional<bool> shown = m_host.IsPanelShown(id);
    // Without a value from the host, neither the menu check nor the tab is touched.
    if (!shown)
        return;
    m_host.SetPanelMenuCheck(id, *shown);
    // The tab of an open panel stays pressed whether or not the mouse is over it.
    SetState(tab, *shown ? SKIN_PRESSED : look);
}

void CFrameButtonStates::SetButtonHot(int id, bool hot)
{
    const int look = hot ? SKIN_HOT : SKIN_NORMAL;
    const int titles = static_cast<int>(m_skin.menuBarItems.size());
    // Menu titles have no SkinButton and are handled first. With 5 titles the valid ids run from
    // kFirstMenuTitleId to kFirstMenuTitleId + 4, plus the separate overflow id. The menu bar is
    // repainted only if the flag really changes.
    if ((id >= kFirstMenuTitleId && id < kFirstMenuTitleId + titles) || id == kMenuOverflowId) {
        MenuBarItem& title =
            id == kMenuOverflowId ? m_skin.menuOverflow : m_skin.menuBarItems[static_cast<size_t>(id - kFirstMenuTitleId)];
        if (title.enabled && title.hot != hot) {
            title.hot = hot;
            m_host.RepaintMenuBar();
        }
        return;
    }
    SkinButton* button = m_skin.Find(id);
    // A disabled button never lights up, and the mouse leaving it must not turn it to normal
    // either.
    if (!button || button->state == SKIN_DISABLED)
        return;
    const bool playing = m_host.IsPlaying();
    switch (id) {
    case ID_MINIMIZE:
    case ID_RESTORE:
    case ID_MAXIMIZE:
    case ID_CLOSE:
    case ID_BACK:
    case ID_BACK_HISTORY:
    case ID_FORWARD:
    case ID_FORWARD_HISTORY:
    case ID_UP:
    case ID_VOLUME_THUMB:
        SetState(*button, look);
        break;
    case ID_EXPLORER_TAB:
    case ID_PROPERTY_TAB:
        SetPanelTabHot(*button, id, look);
        break;
    case ID_SCREEN_TAB:
        SetState(*button, m_host.IsScreenOn() ? SKIN_PRESSED : look);
        break;
    case ID_PLAY:
    case ID_PAUSE:
    case ID_PREVIEW:
        // A hidden button shares its place with the visible one, so lighting it up would paint
        // over that one.
        if (IsShown(id))
            SetState(*button, look);
        break;
    case ID_PLAY_FILE_INFO:
    case ID_PREVIOUS_PROGRAM:
    case ID_STOP:
    case ID_NEXT_PROGRAM:
        if (playing)
            SetState(*button, look);
        break;
    case ID_SOUND:
        // Muted sound has its own pair of looks, so hovering does not lose the muted picture.
        if (m_host.IsMuted())
            SetState(*button, hot ? SKIN_ALTERNATE_HOT : SKIN_ALTERNATE);
        else
            SetState(*button, look);
        break;
    default:
        break;
    }
}

int CFrameButtonStates::ShowButtonTip(int id)
{
    const wchar_t* key = nullptr;
    switch (id) {
    case ID_MINIMIZE: key = L"IDS_OSTREL_BTN_MINIMIZE"; break;
    case ID_RESTORE: key = L"IDS_OSTREL_BTN_RESTORE"; break;
    case ID_MAXIMIZE: key = L"IDS_OSTREL_BTN_MAXIMIZE"; break;
    case ID_CLOSE: key = L"IDS_OSTREL_BTN_CLOSE"; break;
    case ID_BACK: key = L"IDS_OSTREL_BTN_BACK"; break;
    case ID_BACK_HISTORY: key = L"IDS_OSTREL_BTN_BACK_RECORD"; break;
    case ID_FORWARD: key = L"IDS_OSTREL_BTN_FORWARD"; break;
    case ID_UP: key = L"IDS_OSTREL_BTN_UP"; break;
    case ID_EXPLORER_TAB: key = L"IDS_OSTREL_BTN_RESOURCEMANAGER"; break;
    case ID_PROPERTY_TAB: key = L"IDS_OSTREL_BTN_PROPERTYMANAGER"; break;
    case ID_PLAY: key = L"IDS_OSTREL_BTN_PLAY"; break;
    case ID_PREVIEW: key = L"IDS_OSTREL_BTN_PREVIEW"; break;
    case ID_NEXT_PROGRAM: key = L"IDS_OSTREL_BTN_NEXTPROGRAM"; break;
    case ID_STOP: key = L"IDS_OSTREL_BTN_STOP"; break;
    case ID_PREVIOUS_PROGRAM: key = L"IDS_OSTREL_BTN_FORWARDforward"; break;
    case ID_PLAY_FILE_INFO: key = L"IDS_OSTREL_BTN_PLAYFILEINFO"; break;
    case ID_PAUSE: key = L"IDS_OSTREL_BTN_PAUSE"; break;
    case ID_SOUND: key = m_host.IsMuted() ? L"IDS_OSTREL_BTN_ENABLESOUND" : L"IDS_OSTREL_BTN_CLIENTSOUND"; break;
    case ID_SCREEN_TAB: key = m_host.IsScreenOn() ? L"IDS_OSTREL_CLOSESCREEN_INFO2" : L"IDS_OSTREL_OPENSCREEN_INFO2"; break;
    case ID_COUNTER_CONNECTED: key = L"IDS_OSTREL_CONNECTEDCARD_NUMBER"; break;
    case ID_COUNTER_NOT_CONNECTED: key = L"IDS_OSTREL_DISCONNECTEDCARD_NUMBER"; break;
    case ID_COUNTER_INITIALISING: key = L"IDS_OSTREL_INITCARD_NUMBER"; break;
    case ID_COUNTER_SENDING: key = L"IDS_OSTREL_SENDCARD_NUMBER"; break;
    default: return -1;
    }
    std::wstring text = m_host.Text(key);
    // The four counter ids must be consecutive, because the distance from the first one selects
    // the counter text.
    if (id >= ID_COUNTER_CONNECTED && id <= ID_COUNTER_SENDING) {
        // The language text's "%s" takes the counter's own text, in at most 259
        // characters. The text is never used as a format: a language file with other
        // conversions cannot make the formatter read arguments that are not there.
        const size_t place = text.find(L"%s");
        // Only the first placeholder is replaced; a text without one is shown as it is. The limit
        // applies to the whole result: 200 characters with a counter text of 100 give 298, cut to
        // 259.
        if (place != std::wstring::npos)
            text.replace(place, 2, m_host.CounterText(id - ID_COUNTER_CONNECTED));
        if (text.size() > 259)
            text.resize(259);
    }
    m_host.ShowTip(id, text);
    return 0;
}

}  // namespace ostrelle
