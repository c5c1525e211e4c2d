#pragma once
// The break-line display dialog: per controller what its receiving cards show when
// the signal line breaks (0 black, 16 the standby picture, 32 the last image with a
// mark, 48 without), chosen from the four texts in the order of their character
// codes and sent at once with command 49; a choice that is not done shows the
// former mode again.

#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

#include <map>

class QComboBox;

namespace ostrelle {

class CDisconnectDisplaySettingDlg final : public QDialog {
    Q_OBJECT
public:
    CDisconnectDisplaySettingDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices, QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    QComboBox& Mode(int device) { return *m_modes.at(static_cast<size_t>(device)); }
    // The text of a mode value (the standby picture's for a value without one).
    QString ModeText(uint8_t value) const;
    void OnModeChosen(int device);

private:
    ScreenDialogServices m_services;
    std::vector<DeviceStatusEntry> m_devices;
    std::map<QString, uint8_t> m_textToValue;
    std::map<uint8_t, QString> m_valueToText;
    std::vector<QComboBox*> m_modes;
    std::vector<QString> m_shown;
    CControllerGrid* m_grid = nullptr;
    bool m_busy = false;
};

}  // namespace ostrelle
