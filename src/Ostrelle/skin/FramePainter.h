#pragma once
// Paints the whole main window from its prepared skin images, band by band: caption
// strip, tool band, status strip, control bar, client placeholder, side lines and
// the outline. Each band's background is filled through a region from which the
// elements drawn in it are taken out, so no pixel is painted twice.

#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/skin/SkinModel.h"
#include "common/gui/ITextMeasurer.h"

#include <QPainter>
#include <QRegion>

#include <functional>
#include <string>

namespace ostrelle {

// What a paint shows besides the skin itself.
struct FramePaintInput {
    int width = 0;   // W, the client width
    int height = 0;  // H, the client height
    bool playing = false;
    bool paused = false;
    bool zoomed = false;
    bool editorShown = false;
    // Where "logo_icon.png" and "client_logo.png" are looked for (ends with "/").
    std::wstring moduleFolder;
    // The status bar's own items (now-playing banner, card counters) and the
    // video-card indicator draw themselves here; each adds what it drew to the region.
    std::function<void(QPainter&, QRegion&)> paintStatusItems;
    std::function<void(QPainter&, QRegion&)> paintVideoCardIndicator;
};

// True when the window is taller than the compact height.
inline bool IsExpanded(int clientHeight) { return clientHeight > kCompactHeight; }
// The horizontal place of the painted thumb in the slider: value / 4, rounded.
inline int SliderLevel(int value) { return static_cast<int>(value / 4.0 + 0.5); }

class CFramePainter {
public:
    explicit CFramePainter(const ITextMeasurer& measurer) : m_measurer(measurer) {}

    // Paints everything; an exception stops this paint (and is traced).
    void PaintBk(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const;

    void PaintCaptionBar(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const;
    // Draws the first `shown` titles (those that fit before the caption buttons).
    void PaintMenuBar(QPainter& painter, const FrameSkin& skin, const MenuBarFit& fit) const;
    void PaintToolbarBand(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const;
    void PaintStatusStrip(QPainter& painter, const FramePaintInput& input) const;
    void PaintBottomBar(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const;
    void PaintClientLogo(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const;
    void PaintSideLines(QPainter& painter, const FramePaintInput& input) const;
    void PaintFrameBorder(QPainter& painter, const FramePaintInput& input) const;

    // The volume slider composed on its track (level and thumb), cx x cy.
    static QImage ComposeSlider(const SkinSlider& slider);
    // The placeholder picture: logo and the two text lines on the background.
    QImage ComposeClientLogo(const FrameSkin& skin, const std::wstring& moduleFolder) const;
    // Where the placeholder picture is stretched to for the client size.
    static QRect ClientLogoPlace(int width, int height);

private:
    void PaintSystemButtons(QPainter& painter, const FrameSkin& skin, const FramePaintInput& input,
                            QRegion& region) const;
    void PaintLogoIcon(QPainter& painter, FrameSkin& skin, const FramePaintInput& input, QRegion& region) const;
    void PaintNavigationButtons(QPainter& painter, const FrameSkin& skin, QRegion& region) const;
    void PaintBottomBarItems(QPainter& painter, const FrameSkin& skin, const FramePaintInput& input,
                             QRegion& region) const;

    const ITextMeasurer& m_measurer;
};

}  // namespace ostrelle
