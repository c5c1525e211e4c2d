/*
 * Keeps the hover flag in step with enter and leave events; drawing is left to subclasses, which
 * read Hovered().
 */
#include "common/widgets/HoverButton.h"

#include <QEnterEvent>

HoverButton::HoverButton(QWidget* parent) : QAbstractButton(parent) { setAttribute(Qt::WA_Hover); }

void HoverButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The second press of a quick pair arrives as a double click, so it is handed on as a press.
void HoverButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
