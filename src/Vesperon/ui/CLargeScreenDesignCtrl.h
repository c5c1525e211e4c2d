#pragma once
// The canvas of a large screen: draws the model (boxes with their connectors and
// labels, the connection lines, the rulers) and edits it with the mouse: a box is
// selected and dragged by a press on it (a gold outline follows the mouse over the
// picture as it was, and the box is drawn at its new place when the button is
// released), a line is selected by a press near it, and in connection mode a press
// on a free connector starts a line that a press on a connector of the other kind on
// another box ends. The cursor tells what a click would do.

#include "Vesperon/model/LargeScreenModel.h"
#include "Vesperon/ui/CanvasPainter.h"
#include "common/widgets/CanvasCursor.h"
#include "common/widgets/CanvasScrollBars.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

class QScrollBar;

namespace vesperon {

class CLargeScreenDesignCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRuler = 16;
    static constexpr uint32_t kBackground = 0x333333, kBusyBackground = 0x999999;
    // The canvas is this many screen pixels wide and high at every zoom.
    static constexpr int kScreenPixels = 2048;

    explicit CLargeScreenDesignCtrl(QWidget* parent = nullptr);

    LargeScreenModel& Model() { return m_model; }
    const LargeScreenModel& Model() const { return m_model; }

    // Empties the screen (the zoom and scroll position stay).
    void ClearScreen();
    // Places a box of `design` at (x, y) screen pixels; false when it would leave the
    // 16-bit screen or the design has no size.
    bool AddBox(const design::BoxDesignRecord& design, int x, int y);
    // The first free place to the right of every box on the top row.
    QPoint NextFreePlace() const;

    // One zoom level up or down (1, 2, 4, 6, ... 16); false at the end. A selected box
    // keeps its place on the window, else the view scales about its top left corner.
    bool ZoomIn();
    bool ZoomOut();
    void Scroll(int delta);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    QScrollBar* HorizontalBar() const { return m_bars.Horizontal(); }
    QScrollBar* VerticalBar() const { return m_bars.Vertical(); }
    CanvasCursor CursorKind() const { return m_cursor; }
    bool Dragging() const { return m_dragAnchor.has_value(); }
    void CancelMode();
    void ToggleConnectMode();
    bool ConnectMode() const { return m_connectMode; }
    bool LineInProgress() const { return m_draft.has_value(); }
    // Forgets the selection, a line being drawn and a drag: after the boxes changed
    // under them (deleted, replaced by a file or by automatic creation).
    void ResetEditing();
    void SetLabelsShown(bool shown);
    bool LabelsShown() const { return m_labelsShown; }
    void SetBusy(bool busy);
    // Deletes the selected box (with its lines) or line; 0 done, -1 nothing selected.
    int DeleteSelection();

    enum class Selection { None, Box, Line };
    Selection SelectionKind() const { return m_selection; }
    size_t SelectedIndex() const { return m_selected; }
    void SelectBox(size_t box);
    void SelectLine(size_t line);

    // Client point of screen point (x, y).
    QPoint ToClient(double x, double y) const;
    // The model changed (a box added, moved or deleted, a line drawn or deleted).
    void MarkChanged();

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ConnectorHit {
        size_t box;
        uint16_t connector;
    };
    // A line being drawn: its start connector and the points committed so far, in
    // canvas pixels; the rubber band runs from the last one over the elbow to the mouse.
    struct LineDraft {
        ConnectorHit start;
        std::vector<CanvasPoint> points;
        CanvasPoint segmentStart, elbow;
    };
    CanvasPoint ToCanvas(QPoint client) const;
    // The connector whose 8 x 8 square (canvas pixels) holds `p`: the boxes in order,
    // connector 1 before connector 2; only free ones when `freeOnly`.
    std::optional<ConnectorHit> ConnectorAt(CanvasPoint p, bool freeOnly) const;
    std::optional<ConnectorHit> HitConnector(QPoint client) const;
    void CommitPoint(CanvasPoint p);
    void FinishDraft();
    std::optional<size_t> HitBox(QPoint client) const;
    std::optional<size_t> HitLine(QPoint client) const;
    bool SetZoom(int zoom);
    // Places the scroll bars, sets their ranges from the canvas and the window, hides
    // a bar whose direction fits, and keeps the scroll position inside the range.
    void UpdateScrollBars();
    void SetCursorKind(CanvasCursor kind);
    // The cursor for the mouse at `client` with no button held.
    CanvasCursor HoverCursor(QPoint client) const;
    CanvasView View() const;

    LargeScreenModel m_model;
    CanvasScrollBars m_bars;
    CanvasCursor m_cursor = CanvasCursor::Default;
    QImage m_dragBase;  // the window as it was when the drag began
    int m_scrollX = 0, m_scrollY = 0;
    Selection m_selection = Selection::None;
    size_t m_selected = kNoPosition;
    bool m_labelsShown = true;
    bool m_connectMode = false;
    bool m_busy = false;
    std::optional<LineDraft> m_draft;
    bool m_straightFirst = true;
    std::optional<QPoint> m_dragAnchor;
    QPoint m_rubberEnd;
};

}  // namespace vesperon
