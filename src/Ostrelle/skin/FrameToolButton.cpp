/*
 * Draws an image button from a table of ready-made looks and reports its clicks by command id.
 * Setting the images or the background only marks the table as stale; the next request for a look
 * rebuilds all of it. Painting then just picks the entry that fits the enabled, down, hover and
 * toggled states. Place and size have to be settled before the background is saved and the looks
 * are built, because both steps read them.
 */
#include "Ostrelle/skin/FrameToolButton.h"

#include "common/gui/ButtonLooks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ostrelle {

CFrameToolButton::CFrameToolButton(int commandId, QWidget* parent, int style)
    : HoverButton(parent), m_commandId(commandId), m_style(style)
{
    setFocusPolicy(Qt::NoFocus);
}

void CFrameToolButton::SetImages(const QImage& normal, const QImage& toggled)
{
    m_normal = normal;
    // Without a toggled image both faces look the same, so the toggled looks are never blank when
    // a normal image is set.
    m_toggledFace = toggled.isNull() ? normal : toggled;
    m_built = false;
    // A size that is already set wins over the image's size.
    if (!normal.isNull() && size().isEmpty())
        resize(normal.size());
}

void CFrameToolButton::SaveParentBackground(const QImage& background)
{
    // geometry() is in the parent's coordinates, so the image passed must show the parent from its
    // top left corner. After a move the background has to be saved again.
    m_background = background.copy(geometry());
    m_built = false;
}

void CFrameToolButton::SetToolTipText(const QString& text, bool activate)
{
    if (text.isEmpty())
        return;
    setToolTip(activate ? text : QString());
    setToolTipDuration(2000);
}

QImage CFrameToolButton::Compose(const QImage& face) const
{
    QImage image(size().isEmpty() ? face.size() : size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!m_background.isNull())
        painter.drawImage(0, 0, m_background);
    painter.drawImage(0, 0, face);
    return image;
}

void CFrameToolButton::BuildLooks()
{
    if (m_built)
        return;
    m_looks[Normal] = Compose(m_normal);
    m_looks[Pressed] = Compose(m_normal);
    // The face is lightened before it is laid over the background, so the background keeps its
    // colours.
    m_looks[Hover] = Compose(HoverLook(m_normal));
    m_looks[ToggledNormal] = Compose(m_toggledFace);
    m_looks[ToggledPressed] = Compose(m_toggledFace);
    m_looks[ToggledHover] = Compose(HoverLook(m_toggledFace));
    m_looks[Disabled] = Compose(GreyLook(m_normal));
    if (m_style == 2) {
        for (Look look : {Hover, ToggledHover}) {
            QImage framed(m_looks[look].size(), QImage::Format_ARGB32);
            framed.fill(Qt::transparent);
            QPainter painter(&framed);
            QPainterPath path;
            path.addRoundedRect(QRectF(framed.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter.fillPath(path, QColor(193, 210, 238));
            painter.setPen(QColor(49, 106, 197));
            painter.drawPath(path);
            // The look goes on top of the frame, which therefore shows only where the look is
            // see-through.
            painter.drawImage(0, 0, m_looks[look]);
            painter.end();
            m_looks[look] = framed;
        }
    }
    m_built = true;
}

// Disabled outranks down, and down outranks hover. A disabled button shows the grey normal face
// even when toggled.
CFrameToolButton::Look CFrameToolButton::CurrentLook() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return m_toggled ? ToggledPressed : Pressed;
    if (!Hovered())
        return m_toggled ? ToggledNormal : Normal;
    return m_toggled ? ToggledHover : Hover;
}

const QImage& CFrameToolButton::LookImage(Look look)
{
    BuildLooks();
    return m_looks[look];
}

void CFrameToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, LookImage(CurrentLook()));
    if (!text().isEmpty()) {
        painter.setFont(QFont(QStringLiteral("MS Shell Dlg")));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

void CFrameToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the base handler, which clears the down state. It is false when the pointer has
    // left the button, so such a release sends nothing.
    const bool left = event->button() == Qt::LeftButton && isDown();
    QAbstractButton::mouseReleaseEvent(event);
    if (left) {
        if (m_toggle)
            m_toggled = !m_toggled;
        emit commandSent(m_commandId);
    }
}

}  // namespace ostrelle
