#pragma once
// The screen brightness dialog: every controller's brightness (each adjusted in the
// adjust panel, command 23 for that controller), a colour temperature sent to all
// controllers (23 with the all-devices flag), the fixed brightness (51/52, settings
// FixLum/*, notification 20487) and the timed brightness (53/54, TimerLum/Enable,
// 20491; its schedule dialog, 20492 after OK).

#include "Ostrelle/screen_control/ColourTemperatureTable.h"
#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ostrelle {

class CLUMAddjustCtrl;

class CGlobalAdjustLUMDlg final : public QDialog {
    Q_OBJECT
public:
    struct Files {
        std::filesystem::path colourTable;  // userdata/config.ct
        std::filesystem::path schedule;     // Timerluminance.tl
    };
    CGlobalAdjustLUMDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, Files files,
                        QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    QComboBox& ColourTemperatures() { return *m_temperatures; }
    QCheckBox& Fixed() { return *m_fixed; }
    QCheckBox& Timed() { return *m_timed; }
    QLineEdit& Description() { return *m_description; }
    QLineEdit& FixedText() { return *m_fixedText; }
    BrightnessCodes FixedCodes() const { return m_fixedCodes; }
    // The text of a controller's brightness row.
    QString DeviceText(int device) const { return m_grid->Row(device, 1)->data(1, Qt::UserRole).toString(); }

    // How the panels and the schedule dialog are run (modally by default).
    std::function<int(QDialog&)> runDialog = [](QDialog& dialog) { return dialog.exec(); };

    void AdjustDevice(int device);
    void SelectColourTemperature(uint32_t temperature);
    void OnFixedClicked();
    void ConfigureFixed();
    void OnTimedClicked();
    void ConfigureSchedule();
    // The table dialog; after its OK the list is built again from its table.
    void ConfigureColourTemperatures();
    // The panel told of a done change: the controller's row shows the codes.
    void DeviceAdjusted(const DeviceId& id, const BrightnessCodes& codes);

private:
    void FillColourTemperatures();
    void SendFixed();
    QString CodesText(const BrightnessCodes& codes) const;

    ScreenDialogServices m_services;
    std::vector<DeviceStatusEntry> m_devices;
    Files m_files;
    std::map<uint32_t, ColourTemperatureCode> m_list;
    BrightnessCodes m_fixedCodes{128, 128, 128};
    CControllerGrid* m_grid = nullptr;
    QComboBox* m_temperatures = nullptr;
    QLineEdit* m_description = nullptr;
    QCheckBox* m_fixed = nullptr;
    QLineEdit* m_fixedText = nullptr;
    QCheckBox* m_timed = nullptr;
};

}  // namespace ostrelle
