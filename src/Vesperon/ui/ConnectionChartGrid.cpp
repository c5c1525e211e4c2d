/*
 * Fills a grid from a receiving-card chart and turns that grid into a PNG. Prepare gives the empty
 * grid its colours and a lone header cell; Rebuild sizes it to the chart and passes the places one
 * by one to ShowPlace, which takes its text from PlaceText. No state is kept between calls, so
 * ShowPlace can also refresh a single place after a Rebuild.
 */
#include "Vesperon/ui/ConnectionChartGrid.h"

#include "Vesperon/ui/VesperonServices.h"
#include "common/widgets/GridPainter.h"
#include "platform/WideFormat.h"

#include <QSaveFile>

namespace vesperon {
namespace {

QString Text(const wchar_t* key, const char* english)
{
    const QString text = LoadLargeScreenText(L"Vesperon", key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

}  // namespace

// A translated format must keep the conversions in this order, because PlaceText passes its
// arguments by position: a string and four integers for a card, two integers for an empty place.
ChartCellTexts ChartCellTexts::FromLanguage()
{
    return {Text(L"IDS_SCREEN_SETTING_FORMAT_CELLINFO",
                 "Name   : %s\nAP     : P%d\nNo.    : %d\nWidth  : %d\nHeight : %d"),
            Text(L"IDS_SCREEN_SETTING_FORMAT_NULLCELLINFO",
                 "Name   : Empty\nAP     : Empty\nNo.    : Empty\nWidth  : %d\nHeight : %d")};
}

void ConnectionChartGrid::Prepare(gridkit::GridModel& grid, COLORREF background)
{
    grid.SetFixedBackground(kHeaderBackground);
    grid.SetGridBackground(background);
    grid.SetRowCount(1);
    grid.SetColumnCount(1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetRowHeight(0, kHeaderSize);
    grid.SetColumnWidth(0, kFirstHeaderWidth);
}

QString ConnectionChartGrid::PlaceText(const ConnectionChart& chart, const ReceivingCardCell& cell,
                                       const ChartCellTexts& texts)
{
    if (cell.port == kPortEmpty)
        return QString::fromStdWString(
            platform::FormatWide(texts.empty.toStdWString().c_str(), int{cell.width}, int{cell.height}));
    const std::wstring name = chart.BoxName(cell);
    return QString::fromStdWString(platform::FormatWide(texts.card.toStdWString().c_str(), name.c_str(),
                                                        int{cell.port}, int{cell.number}, int{cell.width},
                                                        int{cell.height}));
}

void ConnectionChartGrid::ShowPlace(gridkit::GridModel& grid, const ConnectionChart& chart, ChartPlace place,
                                    const ChartCellTexts& texts)
{
    const gridkit::CellId id{place.row, place.column};
    const ReceivingCardCell* cell = chart.At(place);
    // Only the text and the data are reset here; format and colours stay. Zero cannot be taken for
    // a place set by Rebuild, whose rows and columns start at 1.
    if (!cell) {
        grid.SetText(id, {});
        grid.SetData(id, 0);
        return;
    }
    grid.SetText(id, PlaceText(chart, *cell, texts).toStdWString());
    grid.SetFormat(id, kPlaceFormat);
    grid.SetReadOnly(id, true);
    // The row sits above bit 16 and the column in the low 16 bits: row 2, column 3 gives 0x20003.
    grid.SetData(id, static_cast<intptr_t>(place.row) << 16 | place.column);
    if (cell->port == kPortEmpty) {
        grid.SetBackground(id, kWhite);
        grid.SetForeground(id, kBlack);
    } else {
        grid.SetBackground(id, cell->port == kPortP0 ? kBlack : kPurple);
        grid.SetForeground(id, cell->usesDefaultBox ? kGreen : kYellow);
    }
}

void ConnectionChartGrid::Rebuild(gridkit::GridModel& grid, const ConnectionChart& chart, const ChartCellTexts& texts)
{
    // Redrawing stays off until the last place is set; a return added in between would have to
    // switch it on again.
    grid.SetRedraw(false);
    // One extra for the header makes a place's chart numbers its grid indices too: a 4 by 3 chart
    // gives a 5 by 4 grid with places {1, 1} to {4, 3}.
    grid.SetRowCount(chart.Rows() + 1);
    grid.SetColumnCount(chart.Columns() + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetRowHeight(0, kHeaderSize);
    grid.SetColumnWidth(0, kHeaderSize);
    for (int r = 1; r <= chart.Rows(); ++r) {
        grid.SetRowHeight(r, kPlaceSize);
        grid.SetText({r, 0}, std::to_wstring(r));
        grid.SetFormat({r, 0}, kHeaderFormat);
    }
    for (int c = 1; c <= chart.Columns(); ++c) {
        grid.SetColumnWidth(c, kPlaceSize);
        grid.SetText({0, c}, std::to_wstring(c));
        grid.SetFormat({0, c}, kHeaderFormat);
    }
    for (int r = 1; r <= chart.Rows(); ++r)
        for (int c = 1; c <= chart.Columns(); ++c)
            ShowPlace(grid, chart, {r, c}, texts);
    grid.SetRedraw(true);
}

QImage ConnectionChartGrid::Picture(const gridkit::GridModel& grid, const QFont& font)
{
    if (grid.RowCount() < 2 || grid.ColumnCount() < 2)
        return {};
    gridkit::PaintOptions options;
    options.showSelection = false;
    return gridkit::GridPainter::RenderImage(grid, font, options);
}

bool ConnectionChartGrid::SavePicture(const gridkit::GridModel& grid, const QFont& font, const QString& path)
{
    const QImage picture = Picture(grid, font);
    if (picture.isNull())
        return false;
    // QSaveFile replaces the target only in commit. A failed open or PNG write ends the chain
    // before that, so an existing picture keeps its content.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

}  // namespace vesperon
