#pragma once
// The point-by-point correction setting dialog: per controller the correction
// switch (off when the dialog opens) and a box serial-number list (.SNL) for each
// port; OK sends one command 41 per controller over one connection. A list path
// that does not fit its field goes as no list.

#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

namespace ostrelle {

class CGlobalBPVSettingDlg final : public QDialog {
    Q_OBJECT
public:
    CGlobalBPVSettingDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    // Row 2 (port 0) or 3 (port 1) of a group.
    void Browse(int group, int row);
    // OK: the requests of every controller; nothing is sent without a controller.
    std::vector<PipeBlock> Requests() const;
    CommandRun Store();

private:
    ScreenDialogServices m_services;
    std::vector<DeviceStatusEntry> m_devices;
    CControllerGrid* m_grid = nullptr;
};

}  // namespace ostrelle
