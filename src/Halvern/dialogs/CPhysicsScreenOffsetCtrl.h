#pragma once
// The offsets where the sending card's captured rectangle starts: X and Y of port
// 0 and port 1 and a row offset, typed in or, for port 0, taken from the drag
// window's top-left corner. Each change reaches the property grid at once with
// write 0 while "real time" is on (stored, not written to the cards); Apply sends
// them with write 1. The offsets are 16-bit values on the cards: only the low 16
// bits of what was typed are passed on. The dialog is the borderless popup with
// its own caption, moved by dragging anywhere outside its close box.

#include "common/chrome/CaptionFrameDialog.h"

#include <array>
#include <cstdint>
#include <memory>

class CMouseMoveOffsetWindowCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class IOffsetReceiver {
public:
    virtual ~IOffsetReceiver() = default;
    virtual bool IsOpen() const = 0;
    // write 0: a real-time update, kept but not written; 1: written to the cards.
    virtual void ApplyOffsets(uint16_t row, uint16_t p0x, uint16_t p0y, uint16_t p1x, uint16_t p1y, int write) = 0;
};

class CPhysicsScreenOffsetCtrl : public CaptionFrameDialog {
    Q_OBJECT
public:
    explicit CPhysicsScreenOffsetCtrl(QWidget* parent = nullptr);
    ~CPhysicsScreenOffsetCtrl() override;

    // Set by the owner before each run.
    void SetOwner(IOffsetReceiver* owner) { m_owner = owner; }
    void SetOffsets(int p0x, int p0y, int row, int p1x, int p1y);
    void SetScreenSize(int width, int height);
    // Shows the values in the controls and the drag window when asked for.
    void ShowValues();
    // Runs the dialog modally with the values set before.
    int RunModal()
    {
        ShowValues();
        return exec();
    }

    // Sends the controls' values to the owner.
    void ApplyFromControls(int write);
    // The drag window moved to (x, y): it becomes the port-0 offset.
    void TakeDragPosition(int x, int y);
    void ShowDragWindow();

    QLineEdit* Edit(int controlId) const;
    QCheckBox* RealTimeCheck() const { return m_realTime; }
    QCheckBox* ShowWindowCheck() const { return m_showWindow; }
    QPushButton* ApplyButton() const { return m_apply; }
    CMouseMoveOffsetWindowCtrl* DragWindow() const { return m_dragWindow.get(); }

protected:
    void done(int result) override;

private:
    enum Value { kP0X, kP0Y, kRow, kWidth, kHeight, kP1X, kP1Y, kValues };
    void ReadControls();
    void OffsetEdited(bool port0);
    void PlaceDragWindow();

    IOffsetReceiver* m_owner = nullptr;
    std::array<int, kValues> m_values{};
    std::array<QLineEdit*, kValues> m_edits{};
    QCheckBox* m_realTime;
    QCheckBox* m_showWindow;
    QPushButton* m_apply;
    std::unique_ptr<CMouseMoveOffsetWindowCtrl> m_dragWindow;
};
