#include "Tesmara/ui/ModuleLayoutView.h"

#include "Tesmara/document/ModuleDocument.h"

#include <QPaintEvent>
#include <QPainter>

namespace tesmara {
namespace {

const QColor kBackground(51, 51, 51);
const QColor kLedColours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};

}  // namespace

ModuleLayoutView::ModuleLayoutView(const ModuleDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("ModuleLayoutView"));
}

QSize ModuleLayoutView::sizeHint() const
{
    return {m_document.info.width * m_cell + 2, m_document.info.height * m_cell + 2};
}

void ModuleLayoutView::Refresh()
{
    setMinimumSize(sizeHint());
    resize(sizeHint().expandedTo(size()));
    update();
}

bool ModuleLayoutView::ZoomIn()
{
    if (m_cell >= 64)
        return false;
    m_cell *= 2;
    Refresh();
    return true;
}

bool ModuleLayoutView::ZoomOut()
{
    if (m_cell <= 8)
        return false;
    m_cell /= 2;
    Refresh();
    return true;
}

void ModuleLayoutView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QRect visible = event->rect();
    for (const LayoutCell& cell : m_document.layout.cells) {
        const QRect box(1 + cell.column * m_cell, 1 + cell.row * m_cell, m_cell, m_cell);
        if (!box.intersects(visible))
            continue;
        painter.setPen(cell.inWorkArea ? QColor(255, 220, 0) : QColor(110, 110, 110));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // The LEDs lie in the cell's 64-pixel design space.
        for (const CellLed& led : cell.leds) {
            if (!led.visible || led.colour > 2)
                continue;
            const double s = m_cell / 64.0;
            QColor colour = kLedColours[led.colour];
            if (led.dim)
                colour = colour.darker(250);
            painter.fillRect(QRectF(box.left() + led.x * s, box.top() + led.y * s, std::max(1.0, led.width * s),
                                    std::max(1.0, led.height * s)),
                             colour);
        }
    }
}

}  // namespace tesmara
