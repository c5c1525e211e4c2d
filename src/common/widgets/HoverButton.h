#pragma once
// What the image buttons of the player's frame and of the designers' toolbars share:
// they know whether the mouse is over them (and repaint when that changes), and a
// double click counts as one more press, as a quick second click on a toolbar button
// is meant.

#include <QAbstractButton>

class HoverButton : public QAbstractButton {
public:
    explicit HoverButton(QWidget* parent = nullptr);

protected:
    bool Hovered() const { return m_hover; }
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_hover = false;
};
