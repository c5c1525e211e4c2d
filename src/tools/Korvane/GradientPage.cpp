/*
 * Repaints the whole background on each paint event, with the gradient stretched over the current
 * height so that it follows resizing.
 */
#include "GradientPage.h"

#include <QLinearGradient>
#include <QPainter>

namespace korvane {

GradientPage::GradientPage(QWidget* parent) : QWidget(parent) {}

void GradientPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(191, 219, 255));
    gradient.setColorAt(1, QColor(118, 152, 197));
    painter.fillRect(rect(), gradient);
}

}  // namespace korvane
