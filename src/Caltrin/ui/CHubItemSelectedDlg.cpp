/*
 * Draws the plug list into an image and turns clicks on it into assignments. Initialise has to run
 * first, since it reads the states and creates the image; until then drawing and refreshing return
 * at once. Click tests against the same rectangles that DrawPlugList paints, so the two must
 * change together. m_states is a local copy of what the owner's callback gave.
 */
#include "Caltrin/ui/CHubItemSelectedDlg.h"

#include "common/SupportHelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace caltrin {
namespace {

const QColor kBackground(16, 81, 51);
const QRect kRelease(QPoint(90, 20), QPoint(149, 49));  // (90, 20)-(150, 50)

// Rows are 30 high with a 2-pixel gap; row 1 spans y 84 to 114.
QRect Row(size_t i) { return QRect(QPoint(90, 52 + 32 * static_cast<int>(i)), QSize(60, 30)); }

void DrawCentred(QPainter& p, const QString& text, int pixelSize, QColor colour, int centreY)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    const QRect box(0, centreY - 20, 240, 40);
    p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

CHubItemSelectedDlg::CHubItemSelectedDlg(QWidget* parent, std::function<PlugStates()> states,
                                         std::function<bool(int)> assign)
    : QWidget(parent, Qt::Tool), m_read(std::move(states)), m_assign(std::move(assign))
{
    setWindowTitle(QString::fromStdWString(GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_HUBPLUG_TITLE", L"HUB地址选择")));
}

void CHubItemSelectedDlg::Initialise()
{
    m_states = m_read ? m_read() : PlugStates();
    // For 4 plugs the image is 55 + 128 = 183 high and the window 228; paintEvent fills the 45
    // rows below the image with the background.
    const int h = 55 + 32 * static_cast<int>(m_states.size());
    resize(240, h + 45);
    // Needs the new size from resize, or the window would be centred by its old one.
    if (parentWidget())
        move(parentWidget()->mapToGlobal(parentWidget()->rect().center()) - rect().center());
    m_image = QImage(240, h, QImage::Format_RGB32);
    DrawPlugList();
}

void CHubItemSelectedDlg::RefreshPlugStates()
{
    if (!m_read || m_image.isNull())
        return;
    m_states = m_read();
    DrawPlugList();
}

void CHubItemSelectedDlg::DrawPlugList()
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    p.fillRect(m_image.rect(), kBackground);
    p.fillRect(kRelease, Qt::black);
    DrawCentred(p, QStringLiteral("C"), 15, Qt::white, 35);
    for (size_t i = 0; i < m_states.size(); ++i) {
        const QRect row = Row(i);
        if (m_states[i].second) {
            p.fillRect(row, QColor(0xCC, 0xCC, 0xCC));
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(row.adjusted(1, 1, -2, -2));
        } else {
            p.fillRect(row, Qt::black);
        }
        DrawCentred(p, QString::number(m_states[i].first), 12, QColor(255, 0, 0), 67 + 32 * static_cast<int>(i));
    }
    p.end();
    update();
}

void CHubItemSelectedDlg::Click(QPoint pt)
{
    if (kRelease.contains(pt)) {
        // Which row a release frees is not known here, so the states are read again.
        if (m_assign && m_assign(255))
            RefreshPlugStates();
        return;
    }
    for (size_t i = 0; i < m_states.size(); ++i) {
        // A plug in use is skipped, so a click on a grey row does nothing.
        if (m_states[i].second || !Row(i).contains(pt))
            continue;
        // Only the clicked row is marked, and only after the owner agreed; a refusal leaves the
        // picture as it was.
        if (m_assign && m_assign(m_states[i].first)) {
            m_states[i].second = true;
            DrawPlugList();
        }
        return;
    }
}

void CHubItemSelectedDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    if (!m_image.isNull())
        p.drawImage(0, 0, m_image);
}

void CHubItemSelectedDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Click(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace caltrin
