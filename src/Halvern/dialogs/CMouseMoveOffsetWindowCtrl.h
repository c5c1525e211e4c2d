#pragma once
// The drag window of the offset dialog: a dark window as large as the screen's
// picture that the user drags over the desktop with the left button; while it
// moves it tells its owner its new top-left corner in screen coordinates and shows
// that corner as "(x,y)" in its middle. Keys cannot close or activate it.

#include <QImage>
#include <QWidget>

#include <functional>

class CMouseMoveOffsetWindowCtrl : public QWidget {
    Q_OBJECT
public:
    using MovingFunction = std::function<void(int left, int top)>;

    // The size is taken once, when the window is made.
    CMouseMoveOffsetWindowCtrl(int width, int height, MovingFunction moving, QWidget* parent = nullptr);

    // One move step of a drag to the new top-left corner (screen coordinates).
    void MoveStep(const QPoint& topLeft);
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawPosition();

    int m_width;
    int m_height;
    MovingFunction m_moving;
    QImage m_picture;
    bool m_dragging = false;
    QPoint m_grab;  // where in the window the button went down
};
