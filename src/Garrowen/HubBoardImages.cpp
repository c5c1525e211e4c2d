/*
 * Renders the hub board and keeps it current by redrawing small parts. Every socket has a clean
 * image, with neither address labels nor selection mark, and a working image that carries them;
 * the board image is put together from the working ones. A mark or label is removed by copying its
 * area back from the clean image, so nothing that changes later may be drawn there. Build must run
 * first, and its image list runs parallel to the board's socket list.
 */
#include "Garrowen/HubBoardImages.h"

#include <QFile>
#include <QFont>
#include <QPainter>

#include <array>
#include <utility>

namespace garrowen {
namespace {

QFont ShellFont(int pixels)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void WriteText(QPainter& painter, QPoint at, const QString& text)
{
    painter.drawText(QRect(at, QSize(200, 20)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}  // namespace

int HubBoardImages::SocketFrameImageIndex(uint8_t pinType)
{
    static constexpr std::array<std::pair<uint8_t, int>, 12> kTable{{
        {15, 0}, {16, 1}, {47, 2}, {63, 3}, {64, 4}, {65, 5}, {66, 6}, {67, 7}, {81, 8}, {112, 9}, {143, 10}, {144, 11}}};
    for (const auto& [type, index] : kTable)
        if (type == pinType)
            return index;
    // A type outside the table gives 255, which DrawSocket puts into the file name like any other
    // index; the type picture is drawn only if such a file exists.
    return 255;
}

QPoint HubBoardImages::LabelPosition(uint16_t number)
{
    // Pins go two to a row, even on the left and odd on the right. Pin 5 is in row 2, so its label
    // starts at (132, 97).
    const int row = number / 2;
    return QPoint(number % 2 == 0 ? 7 : 132, 32 * row + 33);
}

void HubBoardImages::Clear()
{
    m_board = QImage();
    m_sockets.clear();
}

void HubBoardImages::DrawSocket(const HubSocket& socket, QImage& image) const
{
    image.fill(QColor::fromRgb(HubGeometry::kBackground));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(ShellFont(11));
    WriteText(painter, QPoint(50, 0), QStringLiteral("Pin socket %1").arg(socket.Index()));
    // The file name is appended directly, so the folder has to end with a separator.
    const QImage frame(m_imageFolder + QStringLiteral("frame_background.bmp"));
    for (const HubPin& pin : socket.record.pins) {
        const int row = pin.number / 2;
        const bool even = pin.number % 2 == 0;
        painter.setPen(Qt::white);
        WriteText(painter, QPoint(even ? 30 : 116, 32 * row + 33), QString::number(pin.number));
        const QRect cell = HubGeometry::CellInSocket(pin.number);
        if (!frame.isNull()) {
            painter.drawImage(cell, frame);
        } else {
            painter.setPen(QColor(0x80, 0x80, 0x80));
            // drawRect with a one pixel pen covers one pixel more than the rectangle's width and
            // height, hence the shrink to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const QString typeFile =
            m_imageFolder + QStringLiteral("socket_frame_background_%1.bmp").arg(SocketFrameImageIndex(pin.type));
        if (QFile::exists(typeFile))
            painter.drawImage(QRect(cell.topLeft() + QPoint(5, 5), QSize(22, 22)), QImage(typeFile));
    }
}

void HubBoardImages::DrawLabel(QImage& image, uint16_t number, int address) const
{
    // A cleared address, 64, gets no label at all, so callers can pass it without a check.
    if (address >= HubPin::kNoAddress)
        return;
    QPainter painter(&image);
    painter.setFont(ShellFont(11));
    painter.setPen(QColor::fromRgba(kLabelColour));
    WriteText(painter, LabelPosition(number), QStringLiteral("[%1]").arg(address));
}

void HubBoardImages::CopyToBoard(const HubBoard& board, int socket)
{
    QPainter painter(&m_board);
    const QRect area = board.Sockets()[socket].Area();
    // Copies just the shown height, starting at the top of the socket image, which may be taller.
    painter.drawImage(area.topLeft(), m_sockets[socket].working,
                      QRect(0, 0, HubGeometry::kSocketWidth, HubGeometry::kSocketShownHeight));
}

void HubBoardImages::Build(const HubBoard& board, bool withLabels)
{
    Clear();
    const int count = static_cast<int>(board.Sockets().size());
    int widest = 0;
    // Sockets are placed by index, and a loaded board may have gaps. Two sockets with indices 0
    // and 3 need the width of four, not two.
    for (const HubSocket& socket : board.Sockets())
        widest = std::max(widest, socket.Index() + 1);
    m_board = QImage(HubGeometry::BoardWidth(std::max(count, widest)), HubGeometry::kBoardHeight,
                     QImage::Format_RGB32);
    m_board.fill(QColor::fromRgb(HubGeometry::kBackground));
    for (int s = 0; s < count; ++s) {
        const HubSocket& socket = board.Sockets()[s];
        SocketImages images{QImage(HubGeometry::kSocketWidth, HubGeometry::kSocketImageHeight, QImage::Format_RGB32),
                            QImage()};
        DrawSocket(socket, images.clean);
        // Labels go only on the working copy, so that the clean image can later erase them.
        images.working = images.clean.copy();
        if (withLabels)
            for (const HubPin& pin : socket.record.pins)
                if (pin.IsStr())
                    DrawLabel(images.working, pin.number, pin.address);
        // Has to come before CopyToBoard, which reads the images at position s.
        m_sockets.push_back(std::move(images));
        CopyToBoard(board, s);
    }
}

void HubBoardImages::RestoreCell(const HubBoard& board, const PinHit& pin, const QRect& inSocket)
{
    SocketImages& images = m_sockets.at(pin.socket);
    {
        QPainter painter(&images.working);
        painter.drawImage(inSocket.topLeft(), images.clean, inSocket);
    }
    QPainter painter(&m_board);
    // The board is repaired here as well, because MoveMark afterwards copies only the current
    // socket, and the old mark may lie in another one.
    painter.drawImage(inSocket.topLeft() + board.Sockets()[pin.socket].Area().topLeft(), images.clean, inSocket);
}

void HubBoardImages::MoveMark(const HubBoard& board, const std::optional<PinHit>& previous, const PinHit& current)
{
    // Before Build there are no socket images, and at() would throw for the position.
    if (m_board.isNull())
        return;
    // The old mark goes before the new one is drawn. In the other order, selecting the same pin
    // again would wipe the mark just set.
    if (previous)
        RestoreCell(board, *previous, HubGeometry::CellInSocket(previous->number));
    {
        QPainter painter(&m_sockets.at(current.socket).working);
        QPen pen(QColor::fromRgba(kMarkColour));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const QRect cell = HubGeometry::CellInSocket(current.number);
        // The two pixel pen on this square runs along the edge of the 22 pixel type picture, well
        // within the area that RestoreCell puts back.
        painter.drawRect(QRect(cell.topLeft() + QPoint(6, 6), QSize(20, 20)));
    }
    CopyToBoard(board, current.socket);
}

void HubBoardImages::UpdateLabel(const HubBoard& board, const PinHit& pin, int address)
{
    if (m_board.isNull())
        return;
    const QPoint at = LabelPosition(pin.number);
    // The strip covers the full 32 pixel row around the label. For pin 5 it runs from y = 84 to
    // 115, and row 3 begins at 116, so neighbouring labels stay intact.
    const QRect place(at.x(), at.y() - 13, pin.number % 2 == 0 ? 25 : 30, 32);
    RestoreCell(board, pin, place);
    // With address 64 this draws nothing, and the restored strip is left without a label.
    DrawLabel(m_sockets.at(pin.socket).working, pin.number, address);
    CopyToBoard(board, pin.socket);
}

}  // namespace garrowen
