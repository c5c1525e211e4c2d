#pragma once
// The connector page of a box: a picture of the box's connector side with the two
// cable ends A and B marked on it, dragged with the mouse; zoomed in whole steps.
// Picture, size and points are the document's socket record.
//
//   canvas 2048 x 2048 (0x333333), the picture scaled and centred, a red frame 2
//   pixels outside it, red crosses at the points with gold labels "A(x,y)", "B(x,y)"
//
// The window, while a picture is shown:
//
//   (0,0) 16x16 corner | top ruler (16, 0), (width - 32) x 16            | vertical
//   left ruler (0, 16) | canvas (16, 16), (width - 32) x (height - 32)    | bar
//   horizontal bar (0, height - 16), width x 16
//
// The rulers count picture pixels from the picture's top-left corner, one tick per
// zoom step; both scroll bars move the view 2 pixels per line or page step.

#include "Caltrin/model/BoxRecords.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

class QScrollBar;

namespace caltrin {

class CBoxSocketDesignCtrl final : public QWidget {
public:
    static constexpr int kCanvas = 2048;
    static constexpr int kRuler = 16;

    explicit CBoxSocketDesignCtrl(QWidget* parent = nullptr);

    // The record shown; a record without picture bytes shows `fallback` (the
    // plug-in's default connector picture).
    void SetRecord(BoxSocketRecord* record, const QImage& fallback);
    // Showing the page: both points at their default places, zoom 1, view centred,
    // rulers and scroll bars shown. Without a picture size both bars are hidden.
    void ShowPage();
    // One zoom step; false (nothing changes) when it does not fit or is at 1.
    bool ZoomIn();
    bool ZoomOut();
    int Scale() const { return m_scale; }
    void SetChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    // Dragging in canvas pixels: a press on a point's marker grabs it.
    void Press(QPoint canvas);
    void Move(QPoint canvas);
    void Release() { m_grabbed = -1; }
    int Grabbed() const { return m_grabbed; }

    // The wheel: 20 pixels down for a negative step, up otherwise, within the bar.
    void Wheel(int delta);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    QScrollBar* HorizontalBar() const { return m_hBar; }
    QScrollBar* VerticalBar() const { return m_vBar; }

    QPoint Origin() const;
    // The whole canvas as drawn now.
    QImage RenderCanvas() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool HasPictureSize() const;
    QPoint CanvasPoint(QPoint widget) const;
    void Centre();
    // The bars follow the window: shown with the canvas as their range while the
    // window is smaller than it, hidden (and the view at 0) otherwise.
    void FitScrollBars();
    void PaintRulers();
    void Redraw();

    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    BoxSocketRecord* m_record = nullptr;
    BoxSocketRecord m_own;
    QImage m_picture;
    QImage m_topRuler, m_leftRuler;
    mutable QImage m_canvas;  // RenderCanvas of the last change; null when stale
    int m_scale = 1;
    int m_scrollX = 0, m_scrollY = 0;
    int m_grabbed = -1;
    std::function<void()> m_changed;
};

}  // namespace caltrin
