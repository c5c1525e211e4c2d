#pragma once
// The skin on the main window: builds the skin images when the window is created,
// paints the frame into a window-sized image that the widget shows, copies single
// button looks into it, and hands the window's mouse messages to the mouse
// tracking. It watches the window through an event filter, so the window only
// creates it and forwards the button states its notifications set.

#include "Ostrelle/skin/FrameButtonStates.h"
#include "Ostrelle/input/FrameMouseTracking.h"
#include "Ostrelle/skin/FramePainter.h"
#include "Ostrelle/skin/IFrameSkinHost.h"
#include "Ostrelle/skin/SkinModel.h"
#include "common/gui/ITextMeasurer.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace ostrelle {

class CFrameSkinView final : public QObject, public IFrameSkinHost {
public:
    // What the view reads of the window's owner: whether the editor's window covers
    // the client area, and the editor's panels.
    struct Owner {
        std::function<bool()> editorShown;
        std::function<std::optional<bool>(int tabId)> panelShown;
        std::function<void(int id)> postCommand;
        std::function<void(int id)> sendCommand;
        // The window's own minimise (28673), maximise (28672) and restore (28674).
        std::function<void(int sysCommand)> sysCommand;
        // The drop-down of a menu-bar title (its id).
        std::function<void(int titleId)> openMenuTitle;
        // A card counter's text (0 connected, 1 not connected, 2 initialising, 3 sending cards).
        std::function<std::wstring(int counter)> counterText;
        // Paints the status strip's items into the frame.
        std::function<void(QPainter&, QRegion&)> paintStatus;
    };

    // `measurer` null: the installed fonts measure the texts.
    CFrameSkinView(QWidget& window, Owner owner, std::unique_ptr<ITextMeasurer> measurer = nullptr);
    ~CFrameSkinView() override;

    // Builds every skin image in the order the elements copy their backgrounds from
    // the bands, then reads the customisation file of the program folder.
    void Build(int screenWidth, const std::wstring& programFolder, const std::wstring& moduleFolder);

    FrameSkin& Skin() { return m_skin; }
    CFrameButtonStates& Buttons() { return m_buttons; }
    CFrameMouseTracking& Mouse() { return m_mouse; }
    // The whole frame as it is shown (painted first when it is out of date).
    const QImage& Frame();

    // The player's states the looks depend on; the command handling sets them.
    void SetPlayState(bool playing, bool paused);
    void SetMuted(bool muted) { m_muted = muted; }
    void SetScreenOn(bool on) { m_screenOn = on; }

    // IFrameSkinHost
    QSize ClientSize() const override;
    bool CanDraw() const override;
    void Blit(const QImage& image, QPoint at) override;
    void PaintAll() override;
    bool IsPlaying() const override { return m_playing; }
    bool IsPaused() const override { return m_paused; }
    bool IsMuted() const override { return m_muted; }
    bool IsScreenOn() const override { return m_screenOn; }
    bool IsZoomed() const override;
    std::optional<bool> IsPanelShown(int tabId) override;
    std::optional<bool> TogglePanel(int tabId) override;
    void SetPanelMenuCheck(int tabId, bool shown) override;
    void RepaintMenuBar() override;
    void OpenMenuTitle(int titleId) override;
    std::wstring Text(const wchar_t* key) override;
    std::wstring CounterText(int counter) override;
    QRect CounterRect(int counter) override;
    void ShowTip(int id, const std::wstring& text) override;
    void HideTip() override;
    QRect WindowRect() const override;
    void PlaceWindow(const QRect& rect) override;
    void Capture(bool on) override;
    void SetCursorZone(int zone) override;
    void RequestMouseLeave() override {}
    bool StartSystemDrag(int zone) override;
    void PostCommand(int id) override;
    void SendCommand(int id) override;
    void Minimise() override;
    void Maximise() override;
    void Restore() override;
    void Close() override;
    void Trace(const std::string& line) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnsureFrame();
    FramePaintInput PaintInput() const;

    QWidget& m_window;
    Owner m_owner;
    std::unique_ptr<ITextMeasurer> m_measurer;
    FrameSkin m_skin;
    CFramePainter m_painter;
    CFrameButtonStates m_buttons;
    CFrameMouseTracking m_mouse;
    std::wstring m_moduleFolder;
    QImage m_frame;
    bool m_frameDirty = true;
    bool m_built = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_muted = false;
    bool m_screenOn = false;
};

}  // namespace ostrelle
