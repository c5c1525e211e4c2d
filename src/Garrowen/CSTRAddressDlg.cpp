/*
 * Draws a grid of 64 numbered cells into an off-screen image and turns clicks on them into address
 * assignments. The owner holds the real state: a click asks it to assign, and only a result of 0
 * leads to RefreshAddressCells, which asks for the used addresses again and redraws the numbers.
 * Painting just copies the image, so a change of state shows once WriteNumber has redrawn the cell
 * and update() has run. The owner is held by reference and must outlive the window.
 */
#include "Garrowen/CSTRAddressDlg.h"

#include "Garrowen/HubGeometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace garrowen {
namespace {

QFont ShellFont(int pixels)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace

CSTRAddressDlg::CSTRAddressDlg(StrAddressOwner& owner, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_owner(owner), m_image(576, 192, QImage::Format_RGB32)
{
    // A small window of its own above the panel, with a caption to move it by, so
    // that it never hides the board for good.
    setWindowTitle(QStringLiteral("选择STR地址"));
    setFixedSize(555, 192);
    // As a tool window it is placed in screen coordinates, so the centred offset within the parent
    // is mapped to global first.
    if (parent)
        move(parent->mapToGlobal(QPoint((parent->width() - width()) / 2, (parent->height() - height()) / 2)));
    m_image.fill(QColor::fromRgb(HubGeometry::kBackground));
    BuildAddressCells();
    RefreshAddressCells();
}

QRect CSTRAddressDlg::CellRect(int a)
{
    // Each half of the addresses fills columns from right to left, two per column. For a = 37,
    // half is 5, so the cell lies in the odd row at 92 + 32 = 124 and in column 5 / 2 = 2, at x =
    // 512 - 64 = 448.
    const int half = a < 32 ? a : a - 32;
    const int top = (a < 32 ? 20 : 92) + (half % 2 == 0 ? 0 : 32);
    return QRect(512 - 32 * (half / 2), top, 32, 32);
}

void CSTRAddressDlg::BuildAddressCells()
{
    QPainter painter(&m_image);
    painter.setFont(ShellFont(16));
    painter.setPen(QColor::fromRgba(0xFFFF0000));
    painter.drawText(QRect(2, 10, 40, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QStringLiteral(" C "));
    // WriteNumber opens its own painter on the same image, and an image takes one active painter
    // at a time.
    painter.end();
    for (int a = 0; a < 64; ++a) {
        m_cells[a] = AddressCell{a, true, CellRect(a)};
        WriteNumber(m_cells[a]);
    }
}

void CSTRAddressDlg::WriteNumber(const AddressCell& cell)
{
    QPainter painter(&m_image);
    // Clears the cell first, or the new number would be drawn over the old one in the other
    // colour.
    painter.fillRect(cell.rect, QColor::fromRgb(HubGeometry::kBackground));
    painter.setFont(ShellFont(10));
    painter.setPen(cell.available ? QColor(Qt::white) : QColor::fromRgba(kUsedColour));
    painter.drawText(QRect(cell.rect.topLeft() + QPoint(5, 5), QSize(27, 27)), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(cell.address));
}

void CSTRAddressDlg::RefreshAddressCells()
{
    // While the panel is hidden no address counts as used, so all cells become available.
    const std::vector<int> used = m_owner.PanelShown() ? m_owner.UsedStrAddresses() : std::vector<int>{};
    for (AddressCell& cell : m_cells) {
        const bool available = std::find(used.begin(), used.end(), cell.address) == used.end();
        if (available != cell.available || !used.empty()) {
            cell.available = available;
            WriteNumber(cell);
        }
    }
    update();
}

void CSTRAddressDlg::ClickAt(QPoint point)
{
    if (ClearMark().contains(point)) {
        // 64 is the value that clears an address; the cells themselves stand for 0 to 63.
        if (m_owner.PanelShown() && m_owner.AssignStrAddress(64) == 0)
            RefreshAddressCells();
        return;
    }
    for (const AddressCell& cell : m_cells) {
        // A click on a grey cell matches nothing here and never reaches the owner.
        if (cell.available && cell.rect.contains(point)) {
            if (m_owner.PanelShown() && m_owner.AssignStrAddress(cell.address) == 0)
                RefreshAddressCells();
            return;
        }
    }
}

void CSTRAddressDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(HubGeometry::kBackground));
    painter.drawImage(QPoint(0, 0), m_image);
}

void CSTRAddressDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ClickAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace garrowen
