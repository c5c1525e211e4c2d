/*
 * Draws a block of cells with QPainter from a QTableWidget that stores the texts, column widths
 * and row heights. Both kinds of request pass through Fill, which also takes over the two colours;
 * a render then goes from RenderImage to RenderTable, which encodes the picture as PNG. Widths set
 * by an earlier layout decide the size of a later image, so the order of the requests matters.
 */
#include "Dunmoray/views/TabelToImageDlg.h"

#include "common/gui/ColorRef.h"
#include "platform/Types.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

namespace dunmoray {

namespace {

// Every opaque black pixel becomes fully transparent white.
void RemapBlack(QImage& image)
{
    // The whole ARGB value is compared, so black pixels of text and lines count as well, while
    // dark grey ones from smoothed edges stay opaque.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == 0xFF000000u)
                line[x] = 0x00FFFFFFu;
    }
}

}  // namespace

CTabelToImageDlg::CTabelToImageDlg() : m_grid(std::make_unique<QTableWidget>())
{
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
}

CTabelToImageDlg::~CTabelToImageDlg() = default;

void CTabelToImageDlg::Fill(const TableBlockRequest& request)
{
    const int rows = std::max(0, request.rows);
    const int columns = std::max(0, request.columns);
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(columns);
    m_textColor = static_cast<unsigned>(request.color1);
    m_lineColor = static_cast<unsigned>(request.color2);
    // The block's cells, row by row, from the top-left cell.
    for (size_t i = 0; columns > 0 && i < request.cells.size(); ++i) {
        // Division gives the row and the remainder the column: with 3 columns, cell 7 lands in row
        // 2, column 1. Cells past the last row are dropped.
        const int row = static_cast<int>(i) / columns;
        if (row >= rows)
            break;
        m_grid->setItem(row, static_cast<int>(i) % columns,
                        new QTableWidgetItem(QString::fromStdWString(request.cells[i])));
    }
}

bool CTabelToImageDlg::PrepareTable(const TableBlockRequest& request)
{
    // Fill replaces just the cells the request brings, so texts of the former table have to go
    // first; column widths survive this call.
    m_grid->clearContents();
    Fill(request);
    if (request.grid) {
        m_grid->resizeColumnsToContents();
        m_grid->resizeRowsToContents();
    }
    return true;
}

QImage CTabelToImageDlg::RenderImage(const TableBlockRequest& request)
{
    Fill(request);
    int width = 0;
    int height = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        height += m_grid->rowHeight(r);
    // A block without rows or columns yields a null image, which RenderTable reports as false.
    if (width <= 0 || height <= 0)
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor line = ColorRefToQColor(m_lineColor);
    p.setPen(line);
    p.drawLine(0, 0, 0, height);
    p.drawLine(0, 0, width, 0);
    p.setFont(m_grid->font());
    // Each cell: its text, then its grid lines along the right and bottom edges.
    int top = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        int left = 0;
        const int h = m_grid->rowHeight(r);
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            const int w = m_grid->columnWidth(c);
            if (const QTableWidgetItem* item = m_grid->item(r, c)) {
                p.setPen(ColorRefToQColor(m_textColor));
                // Two pixels stay free on either side: a 100 pixel column leaves 96 for the text.
                p.drawText(QRect(left + 2, top, w - 4, h), Qt::AlignLeft | Qt::AlignVCenter, item->text());
            }
            p.setPen(line);
            p.drawLine(left + w - 1, top, left + w - 1, top + h - 1);
            p.drawLine(left, top + h - 1, left + w - 1, top + h - 1);
            left += w;
        }
        top += h;
    }
    // Painting has to end before RemapBlack changes the pixels directly.
    p.end();
    RemapBlack(image);
    return image;
}

bool CTabelToImageDlg::RenderTable(TableBlockRequest& request)
{
    const QImage image = RenderImage(request);
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty())
        return false;
    // Reached after a successful encoding, so a failed request keeps its former imageBytes.
    request.imageBytes.assign(png.begin(), png.end());
    return true;
}

}  // namespace dunmoray
