#pragma once
// The design canvas: shows the document through the canvas painter between the
// rulers (top and left, counting design pixels) and the scroll bars (bottom and
// right), zooms in steps of 1, 2, 4, 6 ... 16 canvas pixels per design pixel over a
// canvas of zoom x 2048 pixels, scrolls with the bars and the wheel, and lets the
// user select a large screen and drag it (never left of or above the origin: a gold
// outline follows the mouse over the picture as it was, until the button is
// released), or select a connection line (a click on it where no screen is); Delete
// removes what is selected. The cursor tells what a click would do.
//
// Points given to and returned by the hit tests are in the visible area's own
// pixels: the window's less the 16-pixel rulers.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/ui/CanvasPainter.h"
#include "common/widgets/CanvasCursor.h"
#include "common/widgets/CanvasScrollBars.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QScrollBar;

namespace renquist {

class PhysicsScreenCanvas final : public QWidget {
public:
    explicit PhysicsScreenCanvas(QWidget* parent = nullptr);

    void SetDocument(PhysicsScreenDocument* doc);
    // Called after every change of the design made on the canvas.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    static constexpr int kRuler = CanvasScrollBars::kEdge;
    // The canvas is this many design pixels wide and high at every zoom.
    static constexpr int kDesignPixels = 2048;
    static constexpr int kInitialZoom = 4;

    int Zoom() const { return m_view.zoom; }
    int ScrollX() const { return m_view.scrollX; }
    int ScrollY() const { return m_view.scrollY; }
    // The next zoom step; false at the end of the steps. A selected screen keeps its
    // centre where it was on the window; otherwise the design pixel at the top left
    // stays there.
    bool ZoomIn();
    bool ZoomOut();
    // The wheel: 50 canvas pixels down for a negative amount, else up.
    void ScrollBy(int delta);
    QScrollBar* HorizontalBar() const { return m_bars.Horizontal(); }
    QScrollBar* VerticalBar() const { return m_bars.Vertical(); }
    // The window point where design pixel (x, y) is shown.
    QPoint ToWindow(int x, int y) const;
    CanvasCursor CursorKind() const { return m_cursor; }
    bool Dragging() const { return m_dragging; }
    void ToggleNames();
    bool ShowNames() const { return m_view.showNames; }
    int32_t SelectedScreen() const { return m_view.selectedScreen; }
    int32_t SelectedLine() const { return m_view.selectedLine; }
    void Select(int32_t screenId);
    void SelectLine(int32_t lineId);
    // Removes the selected screen with the lines at its points and frees its sockets,
    // or the selected line alone, freeing the two points it joined.
    bool DeleteSelection();
    // The first connection line whose path passes through `at` (on the segment, as
    // wide as its slope allows; a vertical one only at its own x), or 0.
    int32_t LineAt(QPoint at) const;
    CanvasView View() const;

    // Line mode: a click on a free point starts a line, each further left click
    // adds a corner, a right click on a free point of another screen ends it;
    // Escape abandons the line, a second Escape leaves line mode.
    void ToggleLineMode();
    bool LineMode() const { return m_lineMode; }
    bool LineInProgress() const { return m_lineInProgress; }
    void CancelLine();
    // The connection point whose 8 x 8 target holds `at`: screen id and point, or
    // 0 and 0.
    std::pair<int32_t, int> PointAt(QPoint at) const;
    // The port menu for `boards` line boards: a sub-menu "   P%d" per socket with
    // "   主   " (master) and "   辅   " (auxiliary), then "  Clear  "; each action
    // carries its command as data.
    static std::unique_ptr<QMenu> PortMenu(int boards);
    // A port menu command on a point; true when the design changed.
    bool RunPortCommand(int32_t screen, int point, int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int32_t ScreenAt(QPoint at) const;
    bool SetZoom(int zoom);
    void UpdateScrollBars();
    void SetCursorKind(CanvasCursor kind);
    // The cursor for the mouse at `at` of the visible area, with no button held.
    CanvasCursor HoverCursor(QPoint at) const;

    PhysicsScreenDocument* m_doc = nullptr;
    CanvasView m_view;
    CanvasScrollBars m_bars;
    CanvasCursor m_cursor = CanvasCursor::Default;
    QImage m_dragBase;  // the visible area as it was when the drag began
    std::function<void()> m_changed;
    bool m_dragging = false;
    QPoint m_dragStart;  // advanced by each whole design pixel the screen moved
    bool m_moved = false;
    bool m_lineMode = false;
    bool m_lineInProgress = false;
    bool m_straightFirst = true;
    int32_t m_lineFrom = 0;
    int m_lineFromPoint = 0;
    std::vector<QPoint> m_corners;  // canvas points, the start first
    QPoint m_mouse;
};

}  // namespace renquist
