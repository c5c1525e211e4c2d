#include "Caltrin/pages/CBoxSocketDesignCtrl.h"

#include "Caltrin/file/BoxPageFields.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace caltrin {
namespace {

const QColor kGrey(0x33, 0x33, 0x33);
const QColor kRed(255, 0, 0);
const QColor kGold(255, 215, 0);
constexpr int kGrab = 6;  // half the side of a point's marker square

}  // namespace

CBoxSocketDesignCtrl::CBoxSocketDesignCtrl(QWidget* parent) : QWidget(parent), m_record(&m_own) {}

void CBoxSocketDesignCtrl::SetRecord(BoxSocketRecord* record, const QImage& fallback)
{
    m_record = record ? record : &m_own;
    m_picture = m_record->picture.empty()
                    ? fallback
                    : QImage::fromData(m_record->picture.data(), static_cast<int>(m_record->picture.size()));
    update();
}

void CBoxSocketDesignCtrl::ShowPage()
{
    if (m_record->pictureWidth <= 0 || m_record->pictureHeight <= 0)
        return;
    BoxPageFields::DefaultPoints(*m_record, m_record->pictureWidth, m_record->pictureHeight);
    m_scale = 1;
    Centre();
    update();
}

void CBoxSocketDesignCtrl::Centre()
{
    m_scrollX = std::max(0, (kCanvas + 32 - width()) / 2);
    m_scrollY = std::max(0, (kCanvas + 32 - height()) / 2);
}

bool CBoxSocketDesignCtrl::ZoomIn()
{
    if (!BoxPageFields::ScaleFits(m_record->pictureWidth, m_record->pictureHeight, m_scale + 1))
        return false;
    ++m_scale;
    Centre();
    update();
    return true;
}

bool CBoxSocketDesignCtrl::ZoomOut()
{
    if (m_scale <= 1 || m_record->pictureWidth <= 0 || m_record->pictureHeight <= 0)
        return false;
    --m_scale;
    Centre();
    update();
    return true;
}

QPoint CBoxSocketDesignCtrl::Origin() const
{
    return QPoint((kCanvas - m_record->pictureWidth * m_scale) / 2, (kCanvas - m_record->pictureHeight * m_scale) / 2);
}

QImage CBoxSocketDesignCtrl::RenderCanvas() const
{
    QImage canvas(kCanvas, kCanvas, QImage::Format_RGB32);
    canvas.fill(kGrey);
    const int w = m_record->pictureWidth * m_scale, h = m_record->pictureHeight * m_scale;
    if (w <= 0 || h <= 0)
        return canvas;
    QPainter p(&canvas);
    const QPoint o = Origin();
    if (!m_picture.isNull())
        p.drawImage(QRect(o, QSize(w, h)), m_picture);
    p.setPen(QPen(kRed, 2));
    p.drawRect(QRect(o - QPoint(2, 2), QSize(w + 4, h + 4)));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(10);
    p.setFont(font);
    const struct {
        int x, y, labelGap;
        const char* name;
    } points[] = {{m_record->ax, m_record->ay, 6, "A"}, {m_record->bx, m_record->by, 8, "B"}};
    for (const auto& pt : points) {
        const QPoint at = o + QPoint(pt.x * m_scale, pt.y * m_scale);
        p.setPen(QPen(kRed, 1));
        p.drawLine(at - QPoint(4, 0), at + QPoint(4, 0));
        p.drawLine(at - QPoint(0, 4), at + QPoint(0, 4));
        p.setPen(kGold);
        p.drawText(at + QPoint(pt.labelGap, 0), QStringLiteral("%1(%2,%3)").arg(pt.name).arg(pt.x).arg(pt.y));
    }
    return canvas;
}

void CBoxSocketDesignCtrl::Press(QPoint c)
{
    const QPoint o = Origin();
    const QPoint a = o + QPoint(m_record->ax * m_scale, m_record->ay * m_scale);
    const QPoint b = o + QPoint(m_record->bx * m_scale, m_record->by * m_scale);
    auto near = [c](QPoint p) { return std::abs(c.x() - p.x()) <= kGrab && std::abs(c.y() - p.y()) <= kGrab; };
    m_grabbed = near(a) ? 0 : near(b) ? 1 : -1;
}

void CBoxSocketDesignCtrl::Move(QPoint c)
{
    if (m_grabbed < 0)
        return;
    const QPoint o = Origin();
    const int x = (c.x() - o.x()) / m_scale, y = (c.y() - o.y()) / m_scale;
    const int oldX = m_grabbed == 0 ? m_record->ax : m_record->bx;
    const int oldY = m_grabbed == 0 ? m_record->ay : m_record->by;
    BoxPageFields::MovePoint(*m_record, m_grabbed, x, y);
    if ((m_grabbed == 0 ? m_record->ax : m_record->bx) != oldX || (m_grabbed == 0 ? m_record->ay : m_record->by) != oldY) {
        update();
        if (m_changed)
            m_changed();
    }
}

QPoint CBoxSocketDesignCtrl::CanvasPoint(QPoint widget) const { return widget + QPoint(m_scrollX, m_scrollY); }

void CBoxSocketDesignCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), RenderCanvas(), QRect(m_scrollX, m_scrollY, width(), height()));
}

void CBoxSocketDesignCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Press(CanvasPoint(event->position().toPoint()));
}

void CBoxSocketDesignCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        Move(CanvasPoint(event->position().toPoint()));
}

void CBoxSocketDesignCtrl::mouseReleaseEvent(QMouseEvent*) { Release(); }

void CBoxSocketDesignCtrl::wheelEvent(QWheelEvent* event)
{
    const int limit = std::max(0, kCanvas - height());
    m_scrollY = std::clamp(m_scrollY + (event->angleDelta().y() < 0 ? 20 : -20), 0, limit);
    update();
}

}  // namespace caltrin
