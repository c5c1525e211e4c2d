#pragma once
// Paints the LED layout canvas into a window (or any QPainter): the ruler corner,
// the two rulers, and of the canvas only the part the viewport shows. Cells in the
// work area are drawn from the tile of their variant (the cell picture with the
// variant's visible LEDs over it, scaled to the cell pitch) or, once walked, from
// their own LEDs; cells outside the work area are grey outlines on the background;
// the current cell gets a red frame. The result is what the old whole-canvas
// surface would show in the window, without holding that surface.

#include "Tesmara/document/ModuleLayoutData.h"
#include "Tesmara/layout/LayoutViewport.h"
#include "common/gui/RulerPaintInfo.h"

#include <QColor>
#include <QImage>
#include <QLine>

#include <array>
#include <map>
#include <optional>

class QPainter;

namespace tesmara {

class LayoutPainter {
public:
    static inline const QColor kBackground{0x33, 0x33, 0x33};
    static inline const QColor kOutline{0x80, 0x80, 0x80};
    static inline const QColor kSelected{0xFF, 0x00, 0x00};
    static inline const QColor kCorner{0xCC, 0xCC, 0xCC};
    // The colour an LED without a lamp picture is drawn in.
    static QColor LedColour(uint16_t colour, bool dim);

    static inline const QColor kDecompositionLine{0xFF, 0xFF, 0xFF};

    explicit LayoutPainter(const ModuleLayoutData& data) : m_data(data) {}

    // The single-colour view of colour 0-2 (none: every colour): the tiles hold only
    // that colour's LEDs and the lines of its decomposition mode `choice` are drawn
    // over the cells of the work area. Rebuilds the tiles.
    void SetSingleColour(std::optional<int> colour, uint32_t choice);
    std::optional<int> SingleColour() const { return m_singleColour; }
    // The decomposition lines of one cell in canvas pixels: per visible LED of the
    // colour, in the variants the choice names, a segment to the next cell's LED
    // (1-4) or a square through the three neighbours (5-8); none for 0 and 9.
    static std::vector<QLine> DecompositionSegments(const ModuleLayoutData& data, const LayoutViewport& view,
                                                    const LayoutCell& cell, int colour, uint32_t choice);

    // Decodes the pictures and draws the four variant tiles again (after the cell
    // design, the decomposition or a file changed).
    void RebuildTiles();
    // The decoded lamp pictures by lamp id.
    const std::map<uint16_t, QImage>& LampPictures() const { return m_lampPictures; }
    // The 64 x 64 tile of variant 1-4.
    const QImage& Tile(int variant) const { return m_tiles.at(size_t(variant - 1)); }

    // The part of the top (orientation 0) or left (1) ruler the window shows, right
    // of or below the corner: a tick per cell counted from the module's first cell,
    // numbered as the module ruler numbers them.
    static commongui::RulerPaintInfo Ruler(const LayoutViewport& view, int orientation);

    // The whole window: corner, rulers and the visible part of the canvas.
    void PaintWindow(QPainter& painter, const LayoutViewport& view, std::optional<size_t> current) const;
    // One cell into the window (clipped to the canvas area): the current cell after a
    // walking step, without touching the rest.
    void PaintCell(QPainter& painter, const LayoutViewport& view, size_t cell, bool current) const;

private:
    void DrawCell(QPainter& painter, const LayoutViewport& view, const LayoutCell& cell, bool current) const;
    void DrawLeds(QPainter& painter, const std::vector<CellLed>& leds) const;
    const QImage& Scaled(int variant, int pitch) const;
    void PaintRulers(QPainter& painter, const LayoutViewport& view) const;

    const ModuleLayoutData& m_data;
    std::array<QImage, 4> m_tiles;
    QImage m_cellPicture;
    std::map<uint16_t, QImage> m_lampPictures;
    mutable std::array<QImage, 4> m_scaled;
    mutable int m_scaledPitch = -1;
    std::optional<int> m_singleColour;
    uint32_t m_choice = 0;
};

}  // namespace tesmara
