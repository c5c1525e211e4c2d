#pragma once
// Draws the cell design as the cell designer shows it, 256 x 256 pixels: the dialog's
// colour outside a rounded grey square, the cell picture stretched over it (with a
// red frame on the "selected" background), then each LED in list order (later LEDs
// cover earlier ones): its lamp picture stretched over its rectangle, a red frame
// when selected, and "[x,y] [group]" in yellow when its label is shown. An LED whose
// lamp picture cannot be decoded is filled with its colour.

#include "Tesmara/cell/CellModel.h"

#include <QColor>
#include <QImage>

#include <map>
#include <string>

namespace tesmara {

class CellPainter {
public:
    static inline const QColor kCellColour{148, 145, 145};
    static inline const QColor kFrame{255, 0, 0};
    static inline const QColor kLabel{255, 255, 0};

    // The colour around the rounded square (the dialog's own).
    void SetSurround(QColor colour) { m_surround = colour; }
    // The frame of the selected background: 2 pixels inside the edge (the default
    // picture) or 4 pixels over it (a picture the user chose).
    void SetWideFrame(bool wide) { m_wideFrame = wide; }

    QImage Paint(const CellModel& cell, bool selectedBackground) const;

    static QColor LedColour(uint16_t colourType);

private:
    const QImage& LampPicture(const CellModel& cell, const CellLedRecord& led) const;

    QColor m_surround{240, 240, 240};
    bool m_wideFrame = false;
    mutable std::map<std::wstring, QImage> m_lamps;
    mutable std::map<std::wstring, std::string> m_lampBytes;
    mutable std::string m_backgroundBytes;
    mutable QImage m_background;
};

}  // namespace tesmara
