#pragma once
// The small tool window in which the user picks the address of the selected STR pin:
// the 64 addresses, grey while another pin holds them, and the clear mark " C ".
//
//   x:  32 ...................................... 544
//   y 20  [30][28] ... [ 2][ 0]     addresses 0-31: even above, odd below,
//   y 52  [31][29] ... [ 3][ 1]     the column of a at 512 - 32 (a / 2)
//   y 92  [62][60] ... [34][32]     addresses 32-63 likewise
//   y124  [63][61] ... [35][33]

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <vector>

namespace garrowen {

// What the address window needs of the hub panel.
class StrAddressOwner {
public:
    virtual bool PanelShown() const = 0;
    virtual std::vector<int> UsedStrAddresses() const = 0;
    virtual int AssignStrAddress(int address) = 0;

protected:
    ~StrAddressOwner() = default;
};

class CSTRAddressDlg final : public QWidget {
public:
    static constexpr QRgb kUsedColour = 0xFF808080;

    struct AddressCell {
        int address = 0;
        bool available = true;
        QRect rect;
    };

    CSTRAddressDlg(StrAddressOwner& owner, QWidget* parent);

    static QRect CellRect(int address);
    static QRect ClearMark() { return QRect(0, 10, 20, 10); }

    const std::array<AddressCell, 64>& Cells() const { return m_cells; }
    const QImage& Image() const { return m_image; }
    void RefreshAddressCells();
    // A left click at the point (what the mouse does).
    void ClickAt(QPoint point);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildAddressCells();
    void WriteNumber(const AddressCell& cell);

    StrAddressOwner& m_owner;
    std::array<AddressCell, 64> m_cells{};
    QImage m_image;
};

}  // namespace garrowen
