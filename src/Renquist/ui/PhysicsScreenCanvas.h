#pragma once
// The design canvas: shows the document through the canvas painter, zooms in steps
// of 1, 2, 4, 8 and 16, scrolls with the wheel and lets the user select a large
// screen and drag it (never left of or above the origin), or select a connection
// line (a click on it where no screen is); Delete removes what is selected.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/ui/CanvasPainter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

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
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int32_t ScreenAt(QPoint at) const;

    PhysicsScreenDocument* m_doc = nullptr;
    CanvasView m_view;
    std::function<void()> m_changed;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_screenStart;
    bool m_lineMode = false;
    bool m_lineInProgress = false;
    bool m_straightFirst = true;
    int32_t m_lineFrom = 0;
    int m_lineFromPoint = 0;
    std::vector<QPoint> m_corners;  // canvas points, the start first
    QPoint m_mouse;
};

}  // namespace renquist
