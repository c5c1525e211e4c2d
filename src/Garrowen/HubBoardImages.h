#pragma once
// The pictures of the hub board. Each socket has a clean picture (the socket as
// drawn) and a working one (with the STR address labels and the selection mark);
// the board picture holds the working pictures side by side. A selection change
// redraws one cell, an address change one label, and painting only copies.

#include "Garrowen/HubBoard.h"

#include <QImage>
#include <QString>

#include <vector>

namespace garrowen {

class HubBoardImages {
public:
    static constexpr QRgb kLabelColour = 0xFFFFEBCD;
    static constexpr QRgb kMarkColour = 0xFFFF0000;

    // `imageFolder`: where "frame_background.bmp" and the pin type pictures
    // "socket_frame_background_%d.bmp" lie (the module designer's folder).
    explicit HubBoardImages(QString imageFolder) : m_imageFolder(std::move(imageFolder)) {}

    void Clear();
    // Draws every socket of the board; `withLabels` writes the STR addresses too.
    void Build(const HubBoard& board, bool withLabels);
    bool HasBoard() const { return !m_board.isNull(); }
    const QImage& Board() const { return m_board; }
    const QImage& Working(int socket) const { return m_sockets.at(socket).working; }

    // Moves the selection mark from `previous` (when given) to `current`.
    void MoveMark(const HubBoard& board, const std::optional<PinHit>& previous, const PinHit& current);
    // Writes the new address label of the pin (64: none).
    void UpdateLabel(const HubBoard& board, const PinHit& pin, int address);

    // N of "socket_frame_background_N.bmp" for a pin type; 255 for unknown types.
    static int SocketFrameImageIndex(uint8_t pinType);
    // Where the address label of a pin stands in its socket's picture.
    static QPoint LabelPosition(uint16_t number);

private:
    struct SocketImages {
        QImage clean;
        QImage working;
    };

    void DrawSocket(const HubSocket& socket, QImage& image) const;
    void DrawLabel(QImage& image, uint16_t number, int address) const;
    void RestoreCell(const HubBoard& board, const PinHit& pin, const QRect& inSocket);
    void CopyToBoard(const HubBoard& board, int socket);

    QString m_imageFolder;
    QImage m_board;
    std::vector<SocketImages> m_sockets;
};

}  // namespace garrowen
