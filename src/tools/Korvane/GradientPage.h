#pragma once
// A page of the tool: its background is a vertical gradient from RGB (191, 219, 255)
// at the top to RGB (118, 152, 197) at the bottom, and its labels, group boxes and
// check and radio buttons are drawn straight on it (edits keep their own colours).

#include <QWidget>

namespace korvane {

class GradientPage : public QWidget {
public:
    explicit GradientPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
