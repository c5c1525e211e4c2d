#pragma once
// The editor's hidden table renderer: the office-to-image service hands it blocks of
// spreadsheet cells (TableBlockRequest, with NOTIFY_TABLE_LAYOUT and
// NOTIFY_TABLE_RENDER) and gets each block back as a PNG image. The cells travel in
// the request, so the renderer needs no clipboard and works without a display.
//
// The grid keeps its cells and column widths between requests: a layout request
// starts a new table (and may size every column and row to its contents); a render
// request writes its block's cells over the grid with the widths of the last layout.

#include "common/content/TableBlockRequest.h"

#include <QImage>

#include <memory>

class QTableWidget;

namespace dunmoray {

class CTabelToImageDlg {
public:
    CTabelToImageDlg();
    ~CTabelToImageDlg();
    CTabelToImageDlg(const CTabelToImageDlg&) = delete;
    CTabelToImageDlg& operator=(const CTabelToImageDlg&) = delete;

    // A new table of the request's size with its cells; the answer carries no meaning.
    bool PrepareTable(const TableBlockRequest& request);
    // Renders the request's block into request.imageBytes (PNG); true when the
    // request holds a complete image.
    bool RenderTable(TableBlockRequest& request);

    // The block as drawn: the grid's full size, black made transparent.
    QImage RenderImage(const TableBlockRequest& request);
    QTableWidget* Grid() const { return m_grid.get(); }

private:
    void Fill(const TableBlockRequest& request);

    std::unique_ptr<QTableWidget> m_grid;
    unsigned m_textColor = 0;
    unsigned m_lineColor = 0;
};

}  // namespace dunmoray
