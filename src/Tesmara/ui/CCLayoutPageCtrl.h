#pragma once
// The thin strip under the LED layout canvas of the module layout page: one
// horizontal scroll bar (disabled until the canvas sets its range) that moves the
// canvas sideways. A position of 0 is ignored, and so is every move while the strip
// has no canvas.

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollBar;

namespace tesmara {

class CCLayoutPageCtrl final : public QWidget {
public:
    static constexpr int kBarHeight = 16;
    static constexpr int kBarTop = 2;

    explicit CCLayoutPageCtrl(QWidget* parent = nullptr);

    // The canvas the bar moves, and how: its horizontal offset set (and the canvas
    // and its top ruler redrawn). The strip forgets a canvas that goes away.
    void SetCanvas(QWidget* canvas, std::function<void(int position)> setHorzScrollPos);
    QScrollBar* ScrollBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnScroll(int position);

    QScrollBar* m_bar;
    QPointer<QWidget> m_canvas;
    std::function<void(int)> m_setHorzScrollPos;
};

}  // namespace tesmara
