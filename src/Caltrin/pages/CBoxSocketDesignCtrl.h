#pragma once
// The connector page of a box: a picture of the box's connector side with the two
// cable ends A and B marked on it, dragged with the mouse; zoomed in whole steps.
// Picture, size and points are the document's socket record.
//
//   canvas 2048 x 2048 (0x333333), the picture scaled and centred, a red frame 2
//   pixels outside it, red crosses at the points with gold labels "A(x,y)", "B(x,y)"

#include "Caltrin/model/BoxRecords.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace caltrin {

class CBoxSocketDesignCtrl final : public QWidget {
public:
    static constexpr int kCanvas = 2048;

    explicit CBoxSocketDesignCtrl(QWidget* parent = nullptr);

    // The record shown; a record without picture bytes shows `fallback` (the
    // plug-in's default connector picture).
    void SetRecord(BoxSocketRecord* record, const QImage& fallback);
    // Showing the page: both points at their default places, zoom 1, view centred.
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

    QPoint Origin() const;
    // The whole canvas as drawn now.
    QImage RenderCanvas() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint CanvasPoint(QPoint widget) const;
    void Centre();

    BoxSocketRecord* m_record = nullptr;
    BoxSocketRecord m_own;
    QImage m_picture;
    int m_scale = 1;
    int m_scrollX = 0, m_scrollY = 0;
    int m_grabbed = -1;
    std::function<void()> m_changed;
};

}  // namespace caltrin
