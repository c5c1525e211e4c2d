#pragma once
// The module-placement canvas of the box designer: the placed modules at the
// chosen zoom, a ruler along the top and the left, scrolling and mouse editing.
// The module state is the document's BoxLayout; zoom and scroll are a CanvasView.
//
//   (0,0) 16x16 corner | top ruler (16, 0) .. (width - 16, 16)
//   left ruler (0, 16) | view (16, 16), (width - 32) x (height - 32)
//
// The canvas draws into pictures made once (CreateBuffers) and copies them to the
// window: the placed modules into a 2048 x 2048 base layer, the selection and the
// connection being drawn over a copy of it into the overlay layer, and two rulers
// painted whole for the zoom (65536 x 16 along the top, 16 x 32768 down the left)
// of which the part at the scroll position is shown. A selection change redraws
// the overlay only; scrolling redraws the layers but only copies the rulers.

#include "Caltrin/model/BoxLayout.h"
#include "Caltrin/model/CanvasView.h"

#include <QImage>
#include <QWidget>

class QScrollBar;

#include <functional>

namespace caltrin {

class CBoxDesignCtrl final : public QWidget {
public:
    static constexpr int kRuler = 16;
    static constexpr int kLayer = 2048;
    static constexpr int kTopRulerLength = 65536, kLeftRulerLength = 32768;

    explicit CBoxDesignCtrl(QWidget* parent = nullptr);

    void SetLayout(BoxLayout* layout);
    BoxLayout* Layout() const { return m_layout; }
    CanvasView& View() { return m_view; }
    // Called whenever modules, positions, plugs or lines changed.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void SetFacade(QImage facade) { m_facade = std::move(facade); }

    // Makes the pictures still missing, in this order: the two layers (filled with
    // the canvas grey) and the two rulers (painted for the zoom, origin 0), under
    // the wait cursor. 0; -1 when a picture cannot be had: the canvas then shows
    // nothing but its grey until it is asked again.
    int CreateBuffers();
    bool HasBuffers() const;
    const QImage& TopRuler() const { return m_topRuler; }
    const QImage& LeftRuler() const { return m_leftRuler; }

    int ZoomIn();
    int ZoomOut();
    void Wheel(int delta);
    void CancelMode();
    void ToggleConnectionMode();
    bool ConnectionMode() const { return m_connectionMode; }
    void ToggleLabels();
    bool DeleteSelection();
    // The view drawn into `image` (the canvas area only, no rulers).
    void RenderView(QImage& image) const;
    // Canvas pixel of a widget point.
    PixelPoint CanvasPoint(QPoint widgetPoint) const;
    // A full repaint: both layers are drawn again.
    void Redraw();
    // Before a new or another box: zoom 16 (quarter 4), scroll at the origin,
    // connection mode and drawing off, nothing selected.
    void ResetCanvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Changed();
    // The bars follow the view: shown, range, page and position.
    void SyncScrollBars();
    void EndDrawing();
    // The rulers of the zoom, when the zoom changed since they were painted.
    void PaintRulers();
    void RenderBase(QPainter& painter, QSize size) const;
    void RenderOverlay(QPainter& painter) const;
    // One placed module on its view rectangle: body, label, plug crosses and HUB plug
    // number; `selected` draws it as the selection.
    void DrawModule(QPainter& painter, const PlacedModuleRecord& module, const QRect& rect, bool selected) const;
    // A selection or the connection being drawn changed: the overlay only.
    void RedrawOverlay();
    std::optional<LedPoint> SelectedCorner();

    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    BoxLayout* m_layout = nullptr;
    CanvasView m_view;
    QImage m_facade;
    QImage m_base, m_overlay;
    QImage m_topRuler, m_leftRuler;
    int m_rulerZoom = 0;  // the zoom the rulers were painted for
    bool m_baseDirty = true, m_overlayDirty = true;
    std::function<void()> m_changed;
    bool m_showLabels = true;
    bool m_connectionMode = false;
    bool m_dragging = false;
    QPoint m_anchor;
    // The connection being drawn: its start module and corner points (canvas pixels).
    int32_t m_drawFrom = 0;
    std::vector<PixelPoint> m_drawPoints;
};

}  // namespace caltrin
