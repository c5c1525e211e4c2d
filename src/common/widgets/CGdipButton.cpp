#include "common/widgets/CGdipButton.h"

#include "common/gui/ButtonLooks.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

CGdipButton::CGdipButton(QWidget* parent) : HoverButton(parent), m_toolTipDelay(this)
{
    setFocusPolicy(Qt::TabFocus);
    m_toolTipDelay.setSingleShot(true);
    m_toolTipDelay.setInterval(kToolTipDelayMs);
    connect(&m_toolTipDelay, &QTimer::timeout, this, [this] { ShowToolTip(); });
}

bool CGdipButton::LoadNormalImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return LoadNormalImage(reader.read());
}

bool CGdipButton::LoadNormalImage(const QImage& image)
{
    if (image.isNull())
        return false;
    m_normal = image.convertToFormat(QImage::Format_ARGB32);
    m_prepared = false;
    update();
    return true;
}

void CGdipButton::SetToolTipText(const QString& text, bool activate)
{
    if (text.isEmpty())
        return;
    setToolTip(activate ? text : QString());
    setToolTipDuration(-1);
}

void CGdipButton::EnableButton(bool enable)
{
    setEnabled(enable);
    update();
}

QPoint CGdipButton::ImagePosition() const
{
    // Centred without a caption; at the top-left corner with one.
    if (!text().isEmpty())
        return {0, 0};
    return {(width() - m_normal.width()) / 2, (height() - m_normal.height()) / 2};
}

void CGdipButton::RenderFaces()
{
    if (m_prepared || m_normal.isNull())
        return;
    const QSize size = this->size().isEmpty() ? m_normal.size() : this->size();
    const QPoint at = ImagePosition();
    auto face = [&](const QImage& picture) {
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.drawImage(at, picture);
        return out;
    };
    m_faces[NormalFace] = face(m_normal);
    m_faces[PressedFace] = m_faces[NormalFace];
    m_faces[DisabledFace] = face(GreyLook(m_normal));
    if (m_type == HighlightType) {
        QImage hover(size, QImage::Format_ARGB32_Premultiplied);
        hover.fill(Qt::transparent);
        QPainter painter(&hover);
        QPainterPath field;
        field.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 2, 2);
        painter.fillPath(field, QColor(193, 210, 238));
        painter.drawImage(at, m_normal);
        painter.setPen(QColor(49, 106, 197));
        painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
        m_faces[HoverFace] = hover;
    } else {
        m_faces[HoverFace] = face(HoverLook(m_normal));
    }
    m_prepared = true;
}

CGdipButton::Face CGdipButton::CurrentFace() const
{
    if (!isEnabled())
        return DisabledFace;
    const bool pressed = isDown() || (hasFocus() && m_type != HighlightType);
    if (pressed)
        return PressedFace;
    if (!Hovered() || m_type == PlainType)
        return NormalFace;
    return HoverFace;
}

QImage CGdipButton::FaceImage(Face face)
{
    RenderFaces();
    return m_faces[face];
}

QSize CGdipButton::sizeHint() const { return m_normal.isNull() ? QSize(28, 28) : m_normal.size().expandedTo({28, 28}); }

void CGdipButton::paintEvent(QPaintEvent*)
{
    RenderFaces();
    QPainter painter(this);
    const QImage& face = m_faces[CurrentFace()];
    if (!face.isNull())
        painter.drawImage(0, 0, face);
    if (!text().isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

void CGdipButton::enterEvent(QEnterEvent* event)
{
    if (!toolTip().isEmpty())
        m_toolTipDelay.start();
    HoverButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    m_toolTipDelay.stop();
    QToolTip::hideText();
    HoverButton::leaveEvent(event);
}

bool CGdipButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;  // shown by the button's own timer
    return HoverButton::event(event);
}

void CGdipButton::ShowToolTip()
{
    if (Hovered() && !toolTip().isEmpty())
        QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this, rect());
}
