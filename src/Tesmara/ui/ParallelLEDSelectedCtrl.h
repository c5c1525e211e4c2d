#pragma once
// The parallel-LED popup of walking point by point: when several LEDs of the walking
// colour in a cell could be the one the hardware lit, the cell is shown four times
// enlarged (256 x 256, 90 % opaque) centred on the mouse cursor, with those of its
// LEDs that are not walked yet (dimmed ones) and their parallel group numbers; a
// click on one chooses it (of overlapping LEDs the later one) and ends the popup with
// OK; a click beside them does nothing; Escape ends it without a choice.

#include "Tesmara/document/ModuleLayoutData.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

#include <map>
#include <optional>
#include <vector>

namespace tesmara {

class ParallelLEDSelectedCtrl : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSize = 256;
    static constexpr int kScale = 4;  // a cell's 64 pixels to the popup's 256

    // `picture` is the cell picture (none: the background colour); `leds` the cell's
    // LEDs, each drawn as its lamp's picture in `lampPictures` (one without: in its
    // colour); `cursor` the mouse cursor in screen coordinates.
    ParallelLEDSelectedCtrl(const QImage& picture, std::vector<CellLed> leds, int colour, QPoint cursor,
                     QWidget* parent = nullptr, const std::map<uint16_t, QImage>& lampPictures = {});

    // The LEDs a click can choose, in list order.
    std::vector<size_t> Candidates() const;
    // The chosen LED, when one was clicked.
    std::optional<CellLed> Selected() const;
    // Chooses the LED under a point of the popup, as a click there does; false when
    // none lies there.
    bool ChooseAt(QPoint point);
    // The drawn popup.
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect Scaled(const CellLed& led) const;
    bool IsCandidate(const CellLed& led) const { return led.colour == m_colour && led.dim == 1; }

    std::vector<CellLed> m_leds;
    int m_colour;
    std::optional<size_t> m_selected;
    QImage m_picture;
};

}  // namespace tesmara
