/*
 * Hosts the scroll bar and passes its positions to the callback given with the canvas. The bar is
 * placed by hand, without a layout, so each resize has to place it again.
 */
#include "Tesmara/ui/CCLayoutPageCtrl.h"

#include <QScrollBar>

namespace tesmara {

CCLayoutPageCtrl::CCLayoutPageCtrl(QWidget* parent) : QWidget(parent), m_bar(new QScrollBar(Qt::Horizontal, this))
{
    m_bar->setEnabled(false);
    m_bar->setGeometry(0, kBarTop, width(), kBarHeight);
    connect(m_bar, &QScrollBar::valueChanged, this, &CCLayoutPageCtrl::OnScroll);
}

void CCLayoutPageCtrl::SetCanvas(QWidget* canvas, std::function<void(int)> setHorzScrollPos)
{
    m_canvas = canvas;
    m_setHorzScrollPos = std::move(setHorzScrollPos);
}

void CCLayoutPageCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, kBarTop, width(), kBarHeight);
}

void CCLayoutPageCtrl::OnScroll(int position)
{
    // The QPointer turns null when the canvas is destroyed, which keeps the callback from running
    // after that.
    if (!m_canvas || !m_setHorzScrollPos || position == 0)
        return;
    m_setHorzScrollPos(position);
}

}  // namespace tesmara
