#pragma once
// A thin bar that the user drags to move the border between two child windows of
// its parent. While dragging, a tracking line follows the pointer within the
// bar's range; on release the bar moves there and `moved` reports the distance
// from where the drag started. A horizontal bar moves along y, a vertical one
// along x. The bar is filled with its colour (the controller manager's grey by
// default; the player's editor gives its own).

#include <QColor>
#include <QWidget>

class QRubberBand;

class CViewSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 4660;
    enum Side { kRightEdge = 1, kLeftEdge = 2 };

    CViewSplitter(bool horizontal, QWidget* parent, QColor colour = QColor(200, 200, 200));

    bool Horizontal() const { return m_horizontal; }
    // The range of the bar's centre, in the parent's coordinates.
    void SetRange(int minimum, int maximum);
    // Moves the bar so that its centre follows the point along its one axis.
    void MoveBarTo(int x, int y);
    bool Tracking() const { return m_tracking; }
    // Where the tracking line stands (the bar's axis, parent coordinates).
    int TrackPosition() const { return m_track; }

    // Grows a child window by n pixels at its right or left edge.
    static void ResizeWindowEdge(int side, QWidget* window, int n);

signals:
    void moved(int distance);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Centre() const;
    int Clamped(const QPoint& parentPoint) const;
    void ShowLine(int position);
    void EndTracking();

    bool m_horizontal;
    QColor m_colour;
    bool m_tracking = false;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_start = 0;
    int m_track = 0;
    QRubberBand* m_line = nullptr;
};
