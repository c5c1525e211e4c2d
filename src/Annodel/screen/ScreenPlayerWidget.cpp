#include "Annodel/screen/ScreenPlayerWidget.h"

#include "Annodel/scheduling/PlayerMgrControl.h"
#include "common/AnnodelIds.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>

void SetTopBand(QWidget* widget, bool top)
{
    if (!widget || !widget->isWindow() || widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == top)
        return;
    // Changing the flag re-creates the native window, which hides it.
    const bool shown = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, top);
    if (shown)
        widget->show();
}

ScreenPlayerWidget::ScreenPlayerWidget(CPlayerMgrControl* owner)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), m_owner(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty(SCREEN_WINDOW_PROPERTY, 1);
}

ScreenPlayerWidget::~ScreenPlayerWidget()
{
    // The programme-window players own their windows: they leave with them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setParent(nullptr);
    m_owner->OnWidgetGone();
}

const QImage& ScreenPlayerWidget::Picture(const QString& path)
{
    if (!m_pictureRead || path != m_picturePath) {
        m_picturePath = path;
        m_picture = QImage(path);
        m_pictureRead = true;
    }
    return m_picture;
}

void ScreenPlayerWidget::InvalidateBackground()
{
    m_pictureRead = false;
    update();
}

void ScreenPlayerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_owner->PaintScreen(painter);
}

void ScreenPlayerWidget::mousePressEvent(QMouseEvent* event)
{
    m_owner->MousePress(event->position().toPoint(), event->button(), event->modifiers());
}

void ScreenPlayerWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_owner->MouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
    setCursor(m_owner->CursorShape(event->position().toPoint()));
}

void ScreenPlayerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_owner->MouseRelease(event->position().toPoint(), event->button());
    if (event->button() == Qt::RightButton)
        m_owner->ShowContextMenu(event->globalPosition().toPoint());
}

void ScreenPlayerWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_owner->KeyPress(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void ScreenPlayerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        m_owner->SetActive(isActiveWindow());
    QWidget::changeEvent(event);
}

void ScreenPlayerWidget::closeEvent(QCloseEvent* event)
{
    setProperty(SCREEN_WINDOW_PROPERTY, QVariant());
    QWidget::closeEvent(event);
}

void ScreenPlayerWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_owner->OnWindowPlaced();
}

void ScreenPlayerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_owner->OnWindowPlaced();
}
