#pragma once
// The driver file association dialog: per connected controller a .PDT file and
// whether the controller runs with it, kept in the controller manager's
// DeviceAssDriverSetting.xml (entries of controllers not connected are kept as they
// are). OK writes the file and then hands every shown entry to the controller
// manager with command 37, all over one connection; Cancel changes nothing.

#include "Ostrelle/screen_control/ControllerGrid.h"
#include "Ostrelle/screen_control/DriverAssociationFile.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

#include <filesystem>
#include <set>

namespace ostrelle {

class CGlobalScreenDriverSettingDlg final : public QDialog {
    Q_OBJECT
public:
    // `managerFolder`: the controller manager's program folder, below which the file's
    // relative driver paths lie.
    CGlobalScreenDriverSettingDlg(ScreenDialogServices services, std::vector<DeviceStatusEntry> devices,
                                  std::filesystem::path file, const std::filesystem::path& managerFolder = {},
                                  QWidget* parent = nullptr);

    CControllerGrid& Grid() { return *m_grid; }
    AssociationLoad Loaded() const { return m_loaded; }
    const DriverAssociations& Entries() const { return m_entries; }
    // The file row's browse: the chosen file becomes the entry's path.
    void Browse(int group);
    void OnRowChanged(int group, int row);
    // OK: writes the file, sends the shown entries; the outcome of the commands.
    CommandRun Store();

private:
    ScreenDialogServices m_services;
    std::filesystem::path m_file;
    AssociationLoad m_loaded = AssociationLoad::Missing;
    DriverAssociations m_entries;
    std::vector<DeviceId> m_shown;  // in the grid's order
    CControllerGrid* m_grid = nullptr;
};

}  // namespace ostrelle
