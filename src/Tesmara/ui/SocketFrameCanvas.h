#pragma once
// The socket's pins drawn as framed cells in two columns (even pins left, their
// numbers outside), each with the picture of its signal; a click selects a pin, the
// arrows move the selection, the toolbar's signal buttons assign and clear.
// Cells are the size of "frame_background.bmp" (32 x 32 without it); the canvas is
// 2 x cell width + 100 wide and a cell high per pin pair.

#include <QImage>
#include <QWidget>

#include <array>

namespace tesmara {

class SocketPins;

class SocketFrameCanvas : public QWidget {
    Q_OBJECT
public:
    SocketFrameCanvas(SocketPins& pins, QWidget* parent = nullptr);

    // Pictures from the module's folder; a signal without its picture is drawn as
    // its code in a plain cell.
    void LoadPictures(const QString& folder);
    QSize CellSize() const { return m_cell; }
    QSize CanvasSize() const;
    // The cell of a pin, in canvas pixels.
    QRect CellOf(int pin) const;
    int PinAt(QPoint point) const;
    // Re-reads the table after it was replaced.
    void Refresh();

    bool AssignSignal(int command);
    bool ClearSignal();
    bool MoveSelection(int key);

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SocketPins& m_pins;
    QSize m_cell{32, 32};
    QImage m_frame;
    std::array<QImage, 12> m_signals;
};

}  // namespace tesmara
