#pragma once
// The screen power dialog: one switch per controller, sent at once with command 25
// (1 on, 0 off, this controller only) and put back when the command is not done;
// the automatic switching box, written to the user setting AutoSwitchScreen/val
// and handed to the frame with notification 16405; and the button of the power
// plan.

#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

#include <filesystem>

class QCheckBox;

namespace ostrelle {

class CGlobalACScreenDlg final : public QDialog {
    Q_OBJECT
public:
    CGlobalACScreenDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices,
                       std::filesystem::path planFile, QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    QCheckBox& AutoSwitch() { return *m_auto; }
    void OnSwitchChanged(int device);
    void OnAutoSwitchClicked();
    void OpenPlan();

private:
    ScreenDialogServices m_services;
    std::vector<DeviceStatusEntry> m_devices;
    std::filesystem::path m_planFile;
    CControllerGrid* m_grid = nullptr;
    QCheckBox* m_auto = nullptr;
    bool m_busy = false;
};

}  // namespace ostrelle
