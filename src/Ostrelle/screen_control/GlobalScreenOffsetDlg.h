#pragma once
// The screen offset dialog: per controller the P0 and P1 X and Y offsets and the
// row offset, each edit sent at once with command 33 (the other four values from
// the dialog's copy). A value that is not a number or lies outside 0-2048 is put
// back without sending; a command that is not done puts the row back too, and a
// done one updates the copy, so that the next edit sends it along.

#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

namespace ostrelle {

class CGlobalScreenOffsetDlg final : public QDialog {
    Q_OBJECT
public:
    enum Field { P0X = 1, P0Y, P1X, P1Y, Row };

    CGlobalScreenOffsetDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    // The copy's offsets of a controller (as edits left them).
    ScreenOffsets Offsets(size_t device) const { return m_offsets.at(device); }
    // What the user did to a row (the grid calls it; tests may too).
    void OnValueEdited(int device, int field);

private:
    static uint16_t& FieldOf(ScreenOffsets& offsets, int field);

    ScreenDialogServices m_services;
    std::vector<DeviceStatusEntry> m_devices;
    std::vector<ScreenOffsets> m_offsets;
    CControllerGrid* m_grid = nullptr;
    bool m_busy = false;
};

}  // namespace ostrelle
