/*
 * Hosts one configuration page as a child widget and stretches it over the whole panel whenever
 * the panel is resized.
 */
#include "Halvern/dialogs/CSystemCardPanelDlg.h"

#include <QResizeEvent>

CSystemCardPanelDlg::CSystemCardPanelDlg(SystemOptionServices services, QWidget* parent)
    : QWidget(parent), m_page(new CSystemOptionDlg(std::move(services), this))
{
    m_page->show();
}

void CSystemCardPanelDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_page->setGeometry(0, 0, event->size().width(), event->size().height());
}
