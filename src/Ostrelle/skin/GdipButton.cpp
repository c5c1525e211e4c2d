/*
 * Draws an image button from looks that are computed once by mapping the pixels of its face
 * images, and reports clicks by command id. New images or a new background mark the looks as
 * stale, and the next LookImage call rebuilds them all. Enter and leave events keep the hover
 * flag, which the choice of look reads together with the enabled, down and toggled states.
 */
#include "Ostrelle/skin/GdipButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ostrelle {

namespace {

// Converting to ARGB32 gives each pixel as one QRgb with colours not multiplied by alpha, which is
// what the maps expect. The source stays unchanged, and a null image passes through as null
// because there are no rows to visit.
template <typename PixelMap>
QImage MapPixels(const QImage& source, PixelMap map)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = map(line[x]);
    }
    return image;
}

// Turns a 0 to 1 value into a byte, rounding first and then clamping, so results above 1 end at
// 255 instead of wrapping round.
int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255); }

}  // namespace

// Lifts dark and light colours alike: 0 becomes 13 (12.75 rounded), 100 becomes 118 (117.75), and
// anything from 231 up ends at 255. Alpha is kept, so the shape of the face does not change.
QImage HoverImage(const QImage& source)
{
    return MapPixels(source, [](QRgb p) {
        const auto lift = [](int c) { return Channel(c / 255.0 * 1.05 + 0.05); };
        return qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
    });
}

// The weights add up to 1, so white stays white. Red 200, green 100, blue 0 gives 60 + 59 + 0 =
// 119 in all three channels.
QImage GreyImage(const QImage& source)
{
    return MapPixels(source, [](QRgb p) {
        const int grey = Channel((0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p)) / 255.0);
        return qRgba(grey, grey, grey, qAlpha(p));
    });
}

CGdipButton::CGdipButton(int commandId, QWidget* parent, int style)
    : QAbstractButton(parent), m_commandId(commandId), m_style(style)
{
    // A click leaves the keyboard focus with the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void CGdipButton::SetImages(const QImage& normal, const QImage& toggled)
{
    m_normal = normal;
    m_toggledFace = toggled.isNull() ? normal : toggled;
    m_built = false;
    if (!normal.isNull() && size().isEmpty())
        resize(normal.size());
}

// Cuts out the part under the button by its place in the parent, so the button must already be
// where it will be shown.
void CGdipButton::SaveParentBackground(const QImage& background)
{
    m_background = background.copy(geometry());
    m_built = false;
}

// An empty text leaves the present tip alone; to remove a tip, pass some text with activate false.
void CGdipButton::SetToolTipText(const QString& text, bool activate)
{
    if (text.isEmpty())
        return;
    setToolTip(activate ? text : QString());
    setToolTipDuration(2000);
}

// The face is drawn unscaled from the top left corner: a larger one is cut off at the button's
// size, a smaller one leaves background showing.
QImage CGdipButton::Compose(const QImage& face) const
{
    QImage image(size().isEmpty() ? face.size() : size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (!m_background.isNull())
        painter.drawImage(0, 0, m_background);
    painter.drawImage(0, 0, face);
    return image;
}

void CGdipButton::BuildLooks()
{
    if (m_built)
        return;
    m_looks[Normal] = Compose(m_normal);
    m_looks[Pressed] = Compose(m_normal);
    m_looks[Hover] = Compose(HoverImage(m_normal));
    m_looks[ToggledNormal] = Compose(m_toggledFace);
    m_looks[ToggledPressed] = Compose(m_toggledFace);
    m_looks[ToggledHover] = Compose(HoverImage(m_toggledFace));
    m_looks[Disabled] = Compose(GreyImage(m_normal));
    if (m_style == 2) {
        for (Look look : {Hover, ToggledHover}) {
            QImage framed(m_looks[look].size(), QImage::Format_ARGB32);
            framed.fill(Qt::transparent);
            QPainter painter(&framed);
            QPainterPath path;
            // The half-pixel inset puts the one-pixel pen on pixel centres. In a 20 x 20 look the
            // outline runs from 0.5 to 19.5 and fills the outermost pixels without being cut.
            path.addRoundedRect(QRectF(framed.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter.fillPath(path, QColor(193, 210, 238));
            painter.setPen(QColor(49, 106, 197));
            painter.drawPath(path);
            painter.drawImage(0, 0, m_looks[look]);
            // The painter is ended before the image is handed on, as QImage makes a deep copy of
            // an image that is still being painted.
            painter.end();
            m_looks[look] = framed;
        }
    }
    m_built = true;
}

CGdipButton::Look CGdipButton::CurrentLook() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return m_toggled ? ToggledPressed : Pressed;
    if (!m_hover)
        return m_toggled ? ToggledNormal : Normal;
    return m_toggled ? ToggledHover : Hover;
}

const QImage& CGdipButton::LookImage(Look look)
{
    BuildLooks();
    return m_looks[look];
}

void CGdipButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, LookImage(CurrentLook()));
    if (!text().isEmpty()) {
        painter.setFont(QFont(QStringLiteral("MS Shell Dlg")));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

void CGdipButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The down state is read first because the base handler clears it. That handler also emits
// clicked(), so a slot on clicked() still sees the old toggled state, while one on commandSent
// sees the new one.
void CGdipButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton && isDown();
    QAbstractButton::mouseReleaseEvent(event);
    if (left) {
        if (m_toggle)
            m_toggled = !m_toggled;
        emit commandSent(m_commandId);
    }
}

// The press sets the down state again, so the release that follows passes the test in
// mouseReleaseEvent and two quick clicks send the command twice.
void CGdipButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as another press.
    mousePressEvent(event);
}

}  // namespace ostrelle
