/*
 * Lets skin code run without a real window, editor or font metrics. A test sets the plain fields
 * of the fake host, runs the skin against it, then reads the vectors and counters that recorded
 * the calls. PlaceWindow and TogglePanel also change the state that later queries return.
 */
#pragma once
// The skin's test bench: a text measurer with fixed answers, a window that records
// what the skin asks of it, and a skin built as the frame builds it.

#include "Ostrelle/skin/IFrameSkinHost.h"
#include "Ostrelle/skin/SkinModel.h"
#include "common/gui/ITextMeasurer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Every text is 6 pixels per character wide and 13 high, unless the test sets its width.
class FixedMeasurer final : public ITextMeasurer {
public:
    // An entry replaces the width only; the height still comes from whether the text is empty.
    std::map<QString, double> widths;
    QSizeF Measure(const QString& text, const QFont&) const override;
};

class FakeSkinHost final : public ostrelle::IFrameSkinHost {
public:
    struct Blitted {
        QImage image;
        QPoint at;
    };
    // Matches the size in window. A test that sets one by hand must set the other too; PlaceWindow
    // updates both.
    QSize size {490, 390};
    bool canDraw = true;
    bool playing = false, paused = false, muted = false, screenOn = false, zoomed = false;
    std::map<int, bool> panels;  // tab id -> shown; a missing id: no editor
    // False makes TogglePanel fail even for a tab listed in panels, while IsPanelShown still
    // answers.
    bool toggleAvailable = true;
    // Indexed by counter, 0 to 3. CounterText reads with at(), so an index outside the vector
    // throws std::out_of_range.
    std::vector<std::wstring> counterTexts {L"", L"", L"", L""};
    QRect window {100, 100, 490, 390};
    // The answer of StartSystemDrag; the fake itself moves nothing.
    bool systemDrag = false;

    std::vector<Blitted> blits;
    std::vector<std::pair<int, bool>> menuChecks;
    std::vector<std::pair<int, std::wstring>> tips;
    int tipsHidden = 0, paintAlls = 0, menuRepaints = 0;
    std::vector<int> posted, sent, openedTitles, cursorZones;
    std::vector<QRect> placed;
    std::vector<std::string> traces;
    int minimised = 0, maximised = 0, restored = 0, closed = 0;

    QSize ClientSize() const override { return size; }
    bool CanDraw() const override { return canDraw; }
    void Blit(const QImage& image, QPoint at) override { blits.push_back({image, at}); }
    void PaintAll() override { ++paintAlls; }
    bool IsPlaying() const override { return playing; }
    bool IsPaused() const override { return paused; }
    bool IsMuted() const override { return muted; }
    bool IsScreenOn() const override { return screenOn; }
    bool IsZoomed() const override { return zoomed; }
    std::optional<bool> IsPanelShown(int tabId) override;
    std::optional<bool> TogglePanel(int tabId) override;
    void SetPanelMenuCheck(int tabId, bool shown) override { menuChecks.emplace_back(tabId, shown); }
    void RepaintMenuBar() override { ++menuRepaints; }
    void OpenMenuTitle(int titleId) override { openedTitles.push_back(titleId); }
    std::wstring Text(const wchar_t* key) override;
    std::wstring CounterText(int counter) override { return counterTexts.at(static_cast<size_t>(counter)); }
    QRect CounterRect(int) override { return {}; }
    void ShowTip(int id, const std::wstring& text) override { tips.emplace_back(id, text); }
    void HideTip() override { ++tipsHidden; }
    QRect WindowRect() const override { return window; }
    // The fake has no border, so the client size becomes the full size of the placed rectangle.
    void PlaceWindow(const QRect& rect) override { placed.push_back(rect), window = rect, size = rect.size(); }
    void Capture(bool) override {}
    void SetCursorZone(int zone) override { cursorZones.push_back(zone); }
    void RequestMouseLeave() override {}
    bool StartSystemDrag(int) override { return systemDrag; }
    void PostCommand(int id) override { posted.push_back(id); }
    void SendCommand(int id) override { sent.push_back(id); }
    // The four window buttons are only counted. zoomed does not follow Maximise or Restore, so a
    // test sets it itself.
    void Minimise() override { ++minimised; }
    void Maximise() override { ++maximised; }
    void Restore() override { ++restored; }
    void Close() override { ++closed; }
    void Trace(const std::string& line) override { traces.push_back(line); }
};

// The skin as the window's creation builds it, for a client width.
void BuildTestSkin(ostrelle::FrameSkin& skin, const ITextMeasurer& measurer, int clientWidth = 490,
                   int screenWidth = 1920);

// Alpha is not compared: 0x80102030 and 0xFF102030 both match 16, 32, 48.
inline bool SameColour(QRgb pixel, int r, int g, int b)
{
    return qRed(pixel) == r && qGreen(pixel) == g && qBlue(pixel) == b;
}
