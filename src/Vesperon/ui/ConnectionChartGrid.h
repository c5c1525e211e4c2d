#pragma once
// Shows a connection chart in a grid: a header row and column with the numbers of
// the places, and one cell per place with five lines (box name, port, number, width,
// height) in the colours of its kind: P0 cards on black, P1 cards on purple, green
// text for the default box and yellow for an own box; empty places black on white.
// The cell's data value is its place in the chart.

#include "Vesperon/model/ConnectionChart.h"
#include "common/widgets/GridModel.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace vesperon {

// The two five-line formats of a cell: name (%s), port, number, width, height (%d)
// of a card; width and height (%d) of an empty place.
struct ChartCellTexts {
    QString card;
    QString empty;

    // The texts of the language service, the English ones where it has none.
    static ChartCellTexts FromLanguage();
};

class ConnectionChartGrid {
public:
    static constexpr int kPlaceSize = 75;
    static constexpr int kHeaderSize = 20;
    static constexpr int kFirstHeaderWidth = 50;  // before the first rebuild
    static constexpr COLORREF kHeaderBackground = 0xC8C8C8;
    static constexpr COLORREF kBlack = 0x000000;
    static constexpr COLORREF kPurple = 0x800080;
    static constexpr COLORREF kWhite = 0xFFFFFF;
    static constexpr COLORREF kGreen = 0x00FF00;
    static constexpr COLORREF kYellow = 0x00FFFF;
    static constexpr uint32_t kPlaceFormat = 0x20014;
    static constexpr uint32_t kHeaderFormat = 0x25;

    // The fixed colours, one header row and column, the grid's own background.
    static void Prepare(gridkit::GridModel& grid, COLORREF background);
    // The grid made anew from the chart: sizes, headers and every place.
    static void Rebuild(gridkit::GridModel& grid, const ConnectionChart& chart, const ChartCellTexts& texts);
    // One place's text and colours again.
    static void ShowPlace(gridkit::GridModel& grid, const ConnectionChart& chart, ChartPlace place,
                          const ChartCellTexts& texts);
    static QString PlaceText(const ConnectionChart& chart, const ReceivingCardCell& cell, const ChartCellTexts& texts);

    // The whole grid as a picture; a null image when the chart has no place.
    static QImage Picture(const gridkit::GridModel& grid, const QFont& font);
    // Saves the picture as PNG; false when there is nothing to save or it fails.
    static bool SavePicture(const gridkit::GridModel& grid, const QFont& font, const QString& path);
};

}  // namespace vesperon
