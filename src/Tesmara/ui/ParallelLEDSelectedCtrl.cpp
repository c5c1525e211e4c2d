/*
 * Shows one cell enlarged as a popup and lets a click pick one of its LEDs. The constructor draws
 * everything once into m_picture, and painting only copies it. Drawing and hit testing share
 * Scaled and IsCandidate, so the LEDs that can be clicked are the ones that were drawn. A hit
 * stores an index into m_leds and accepts the dialog; Selected reads it afterwards.
 */
#include "Tesmara/ui/ParallelLEDSelectedCtrl.h"

#include "Tesmara/layout/LayoutPainter.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>

namespace tesmara {

ParallelLEDSelectedCtrl::ParallelLEDSelectedCtrl(const QImage& picture, std::vector<CellLed> leds, int colour, QPoint cursor,
                                   QWidget* parent, const std::map<uint16_t, QImage>& lampPictures)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint),
      m_leds(std::move(leds)),
      m_colour(colour),
      m_picture(kSize, kSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("ParallelLEDSelectedCtrl"));
    setWindowOpacity(229.0 / 255.0);
    m_picture.fill(LayoutPainter::kBackground);
    QPainter painter(&m_picture);
    if (!picture.isNull())
        painter.drawImage(QRect(0, 0, kSize, kSize), picture);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (const CellLed& led : m_leds) {
        if (!IsCandidate(led))
            continue;
        const auto lamp = lampPictures.find(led.lampId);
        if (lamp != lampPictures.end() && !lamp->second.isNull())
            painter.drawImage(Scaled(led), lamp->second);
        else
            painter.fillRect(Scaled(led), LayoutPainter::LedColour(led.colour, false));
        painter.setPen(QColor(0x00, 0x80, 0x00));
        // The text rectangle starts at the LED's corner but is as large as the popup, so a number
        // wider than a small LED is not cut off at its edge.
        painter.drawText(QRect(Scaled(led).topLeft(), QSize(kSize, kSize)), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(led.parallelGroup));
    }
    painter.end();
    // A cursor at 500, 400 puts the top left corner at 372, 272.
    setGeometry(cursor.x() - kSize / 2, cursor.y() - kSize / 2, kSize, kSize);
}

// An LED of 8 x 6 at 10, 5 becomes 32 x 24 at 40, 20.
QRect ParallelLEDSelectedCtrl::Scaled(const CellLed& led) const
{
    return QRect(led.x * kScale, led.y * kScale, led.width * kScale, led.height * kScale);
}

// The results are positions in the full m_leds, not in a filtered copy, so ChooseAt can store one
// directly.
std::vector<size_t> ParallelLEDSelectedCtrl::Candidates() const
{
    std::vector<size_t> out;
    for (size_t i = 0; i < m_leds.size(); ++i)
        if (IsCandidate(m_leds[i]))
            out.push_back(i);
    return out;
}

std::optional<CellLed> ParallelLEDSelectedCtrl::Selected() const
{
    if (!m_selected)
        return std::nullopt;
    return m_leds[*m_selected];
}

bool ParallelLEDSelectedCtrl::ChooseAt(QPoint point)
{
    std::optional<size_t> hit;
    for (size_t i : Candidates())
        if (Scaled(m_leds[i]).contains(point))
            hit = i;  // a later LED lies over an earlier one
    if (!hit)
        return false;
    m_selected = hit;
    accept();
    return true;
}

void ParallelLEDSelectedCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void ParallelLEDSelectedCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ChooseAt(event->position().toPoint()))
        return;
    // Other presses go to the base class, which closes a popup when the press lies outside it;
    // m_selected stays empty then.
    QDialog::mousePressEvent(event);
}

}  // namespace tesmara
