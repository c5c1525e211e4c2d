#pragma once
// What the skin's button redraws and the mouse tracking need of the window: its
// size and state, drawing one prepared image onto it, the editor's panels, texts,
// the tool tip, and the window operations a mouse drag or a button release asks
// for. The main window implements it; tests record the calls.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>

namespace ostrelle {

// Mouse key flags of a mouse message.
inline constexpr int MK_LBUTTON = 0x0001;
inline constexpr int MK_RBUTTON = 0x0002;
inline constexpr int MK_SHIFT = 0x0004;
inline constexpr int MK_CONTROL = 0x0008;
inline constexpr int MK_MBUTTON = 0x0010;

class IFrameSkinHost {
public:
    virtual QSize ClientSize() const = 0;
    // Whether the window can be drawn on now (it exists and is not being destroyed).
    virtual bool CanDraw() const = 0;
    // Copies a prepared image onto the window at a client position.
    virtual void Blit(const QImage& image, QPoint at) = 0;
    // Repaints the whole frame at once.
    virtual void PaintAll() = 0;

    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsMuted() const = 0;
    virtual bool IsScreenOn() const = 0;
    virtual bool IsZoomed() const = 0;

    // The explorer (8199) or property panel (8200) of the hosted editor: whether it
    // is shown now, and toggling it; nothing without the editor.
    virtual std::optional<bool> IsPanelShown(int tabId) = 0;
    virtual std::optional<bool> TogglePanel(int tabId) = 0;
    // The main menu's check mark of that panel's command (enabled, checked when shown).
    virtual void SetPanelMenuCheck(int tabId, bool shown) = 0;
    // Redraws the menu bar's titles (their hover look changed).
    virtual void RepaintMenuBar() = 0;
    // Opens the drop-down of a menu title.
    virtual void OpenMenuTitle(int titleId) = 0;

    // A text of the module's language file; empty when there is none.
    virtual std::wstring Text(const wchar_t* key) = 0;
    // What the card counter (0 connected, 1 not connected, 2 initialising, 3 sending
    // cards) shows, and where it is (empty when the status bar has none).
    virtual std::wstring CounterText(int counter) = 0;
    virtual QRect CounterRect(int counter) = 0;
    virtual void ShowTip(int id, const std::wstring& text) = 0;
    virtual void HideTip() = 0;

    // The window on the screen, and placing it there (brought to the top).
    virtual QRect WindowRect() const = 0;
    virtual void PlaceWindow(const QRect& rect) = 0;
    virtual void Capture(bool on) = 0;
    // The cursor for a frame zone (0 the arrow, 1 to 8 the edges and corners).
    virtual void SetCursorZone(int zone) = 0;
    virtual void RequestMouseLeave() = 0;
    // Where the window system moves and resizes windows itself (Wayland): starts
    // that for the zone and returns true; false to let the frame do it.
    virtual bool StartSystemDrag(int zone) = 0;

    virtual void PostCommand(int id) = 0;
    virtual void SendCommand(int id) = 0;
    virtual void Minimise() = 0;
    virtual void Maximise() = 0;
    virtual void Restore() = 0;
    virtual void Close() = 0;
    virtual void Trace(const std::string& line) = 0;

protected:
    ~IFrameSkinHost() = default;
};

}  // namespace ostrelle
