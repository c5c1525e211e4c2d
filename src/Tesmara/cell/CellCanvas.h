#pragma once
// The cell image of the cell designer: 256 x 256 pixels, one per design pixel. A
// press, a drag with the left button and a release go to the cell design; every
// change repaints the image and is told to the dialog.

#include "Tesmara/cell/CellModel.h"
#include "Tesmara/cell/CellPainter.h"

#include <QImage>
#include <QWidget>

namespace tesmara {

class CellCanvas : public QWidget {
    Q_OBJECT
public:
    CellCanvas(CellModel& model, CellPainter& painter, QWidget* parent = nullptr);

    // Draws the design again, on the plain background once when `plain`.
    void Redraw(bool plain = false);
    // What the canvas shows.
    const QImage& Image() const { return m_image; }
    QSize sizeHint() const override { return {CellModel::kDesignPixels, CellModel::kDesignPixels}; }

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CellModel& m_model;
    CellPainter& m_painter;
    QImage m_image;
};

}  // namespace tesmara
