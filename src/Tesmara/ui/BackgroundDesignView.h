#pragma once
// The module's background page: the picture stretched over the module (4 units per
// LED point, `Scale` pixels per unit), rulers along the top and the left, and the two
// reference markers (red and green rings with their coordinates) that the user drags.
// It opens at zoom level 1.0 (16 pixels a unit, 64 a point).
// Only the visible part is drawn; nothing of the module's size is kept as a surface.

#include <QPoint>
#include <QWidget>

namespace tesmara {

class BackgroundData;

class BackgroundDesignView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRuler = 16;
    static constexpr int kBorder = 40;  // grey around the module

    BackgroundDesignView(BackgroundData& background, QWidget* parent = nullptr);

    // Pixels per module unit: 16 / zoom level, rounded down; the level runs from 1.0
    // (the largest picture) to 9.0 in steps of 0.5.
    double Scale() const { return m_scale; }
    double ZoomLevel() const { return m_level; }
    bool ZoomIn();
    bool ZoomOut();
    void Refresh();
    // Where the module's unit point (x, y) lies in the view.
    QPointF ViewPoint(double x, double y) const;
    QSize sizeHint() const override;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int MarkerAt(QPoint point) const;

    BackgroundData& m_background;
    double m_level = 1.0;
    double m_scale = 16.0;
    int m_dragging = 0;
};

}  // namespace tesmara
