#include "common/widgets/CGdipButton.h"

#include <QEnterEvent>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace {

int Clamp255(double v) { return std::clamp(static_cast<int>(v + 0.5), 0, 255); }

}  // namespace

CGdipButton::CGdipButton(QWidget* parent) : QAbstractButton(parent), m_toolTipDelay(this)
{
    setAttribute(Qt::WA_Hover);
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

QImage CGdipButton::Brightened(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(Clamp255(qRed(p) * 1.05 + 0.05 * 255), Clamp255(qGreen(p) * 1.05 + 0.05 * 255),
                            Clamp255(qBlue(p) * 1.05 + 0.05 * 255), qAlpha(p));
        }
    }
    return out;
}

QImage CGdipButton::Greyed(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int grey = Clamp255(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
            line[x] = qRgba(grey, grey, grey, qAlpha(p));
        }
    }
    return out;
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
    m_faces[DisabledFace] = face(Greyed(m_normal));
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
        m_faces[HoverFace] = face(Brightened(m_normal));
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
    if (!m_hover || m_type == PlainType)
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
    m_hover = true;
    update();
    if (!toolTip().isEmpty())
        m_toolTipDelay.start();
    QAbstractButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    m_toolTipDelay.stop();
    QToolTip::hideText();
    QAbstractButton::leaveEvent(event);
}

bool CGdipButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;  // shown by the button's own timer
    return QAbstractButton::event(event);
}

void CGdipButton::ShowToolTip()
{
    if (m_hover && !toolTip().isEmpty())
        QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this, rect());
}

void CGdipButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as a second press.
    mousePressEvent(event);
}
