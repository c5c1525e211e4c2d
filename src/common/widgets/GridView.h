#pragma once
// The Qt face of a grid model: a scrolling area that draws the model with GridPainter
// and hands the mouse to the model (press, drag, release in grid pixels), so selection
// and click notifications are the model's. The arrow keys move the focus cell; typing,
// F2 or a double click on a cell that is not read-only opens a line edit over it, which
// Enter or leaving it commits to the model and Escape drops.
//
// The view owns its model; the owner reads and changes the grid through Model().

#include "common/widgets/GridModel.h"
#include "common/widgets/GridPainter.h"

#include <QAbstractScrollArea>

class QLineEdit;

namespace gridkit {

class GridView final : public QAbstractScrollArea {
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& Model() { return m_model; }
    const GridModel& Model() const { return m_model; }

    // Sizes every row and column to its texts in the view's font.
    void AutoSize();
    // The whole grid as a picture, in the view's font, without selection marks.
    QImage RenderImage() const;
    // The cell under a point of the viewport, (-1, -1) outside the cells.
    CellId CellAtViewport(const QPoint& point) const;
    QPoint ViewportOrigin() const;  // grid pixel at the viewport's top left

    // The open line edit over a cell, or null.
    QLineEdit* Editor() const { return m_editor; }
    void BeginEdit(CellId cell, const QString& initial = {}, bool replace = false);
    void CommitEdit();
    void CancelEdit();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ModelChanged();
    void UpdateScrollBars();
    void PlaceEditor();

    GridModel m_model;
    QLineEdit* m_editor = nullptr;
    CellId m_editing;
};

}  // namespace gridkit
