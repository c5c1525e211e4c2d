#pragma once
// Collects the rectangles a window is asked to paint (installed as its event filter).

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>

#include <vector>

namespace testsupport {

class PaintWatch final : public QObject {
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

}  // namespace testsupport
