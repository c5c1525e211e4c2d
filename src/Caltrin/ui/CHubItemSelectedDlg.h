#pragma once
// The popup of the box canvas that lists the plugs of the box's HUB board: a
// release button "C" and one box per plug with its number, greyed when a module
// sits on it. It holds no module state: it asks for the plug states and has its
// owner do every assignment.
//
//   image 240 x (55 + 32 n): background RGB(16, 81, 51); "C" button (90, 20)-(150, 50);
//   plug row i (90, 52 + 32 i)-(150, 82 + 32 i), black when free, light grey in use

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace caltrin {

class CHubItemSelectedDlg final : public QWidget {
public:
    using PlugStates = std::vector<std::pair<uint16_t, bool>>;
    // The states in HUB plug list order; the assignment of a plug number (255
    // releases) that says whether it was done.
    CHubItemSelectedDlg(QWidget* parent, std::function<PlugStates()> states, std::function<bool(int)> assign);

    // Reads the states, sizes the window (240 x image height + 45) and draws.
    void Initialise();
    // Reads the states again and redraws; the window and image keep their size.
    void RefreshPlugStates();
    void DrawPlugList();
    // The selection at a client point.
    void Click(QPoint p);

    const QImage& Image() const { return m_image; }
    const PlugStates& States() const { return m_states; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<PlugStates()> m_read;
    std::function<bool(int)> m_assign;
    PlugStates m_states;
    QImage m_image;
};

}  // namespace caltrin
