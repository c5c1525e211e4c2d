#pragma once
// The module layout page's view of the cells: one square per LED point on dark grey,
// column by column, with the LEDs of each cell in their colours; cells of the work
// area framed in yellow. Zooming changes the size of a cell (8 to 64 pixels).

#include <QWidget>

namespace tesmara {

struct ModuleDocument;

class ModuleLayoutView : public QWidget {
    Q_OBJECT
public:
    ModuleLayoutView(const ModuleDocument& document, QWidget* parent = nullptr);

    int CellPixels() const { return m_cell; }
    bool ZoomIn();
    bool ZoomOut();
    void Refresh();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ModuleDocument& m_document;
    int m_cell = 16;
};

}  // namespace tesmara
