#pragma once
// The design canvas: shows the document through the canvas painter, zooms in steps
// of 1, 2, 4, 8 and 16, scrolls with the wheel and lets the user select a large
// screen and drag it (never left of or above the origin).

#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/ui/CanvasPainter.h"

#include <QWidget>

#include <functional>

namespace renquist {

class PhysicsScreenCanvas final : public QWidget {
public:
    explicit PhysicsScreenCanvas(QWidget* parent = nullptr);

    void SetDocument(PhysicsScreenDocument* doc);
    // Called after every change of the design made on the canvas.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    int Zoom() const { return m_view.zoom; }
    // The next zoom step; false at the end of the steps.
    bool ZoomIn();
    bool ZoomOut();
    void ScrollBy(int delta);
    void ToggleNames();
    bool ShowNames() const { return m_view.showNames; }
    int32_t SelectedScreen() const { return m_view.selectedScreen; }
    void Select(int32_t screenId);
    // Removes the selected screen with the lines at its points and frees its sockets.
    bool DeleteSelection();
    CanvasView View() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int32_t ScreenAt(QPoint at) const;

    PhysicsScreenDocument* m_doc = nullptr;
    CanvasView m_view;
    std::function<void()> m_changed;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_screenStart;
};

}  // namespace renquist
