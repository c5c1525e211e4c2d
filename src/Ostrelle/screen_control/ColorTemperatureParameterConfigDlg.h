#pragma once
// The colour temperature table dialog: the entries of userdata/config.ct with
// their luminances, added and deleted once the maximum luminances are configured
// (the maximum dialog; configuring starts an empty table), opened from and saved to
// any .ct file; OK stores config.ct.

#include "Ostrelle/screen_control/ColourTemperatureTable.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ostrelle {

class CColorTemperatureParameterConfigDlg final : public QDialog {
    Q_OBJECT
public:
    CColorTemperatureParameterConfigDlg(const ScreenDialogServices& services, std::filesystem::path file,
                                        QWidget* parent = nullptr);

    const ColourTemperatureTableModel& Model() const { return m_model; }
    QTreeWidget& List() { return *m_list; }
    QLineEdit& Temperature() { return *m_temperature; }
    QLineEdit& Description() { return *m_description; }
    QLineEdit& Luminance(int colour) { return *m_luminance[colour]; }
    // How the maximum dialog is run (modally by default).
    std::function<int(QDialog&)> runDialog = [](QDialog& dialog) { return dialog.exec(); };

    bool Configure(const std::array<uint32_t, 3>& maxima, const std::array<float, 6>& coordinates);
    void OpenConfiguration();
    bool AddEntry();
    void DeleteSelected();
    bool OpenFile(const std::filesystem::path& file);
    bool SaveFile(const std::filesystem::path& file) const;
    // OK: stores config.ct; nothing without a configured table.
    bool Store();

private:
    void ShowTable();
    void ShowSelected();

    ScreenDialogServices m_services;
    std::filesystem::path m_file;
    ColourTemperatureTableModel m_model;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_temperature = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_luminance[3] = {};
    QLineEdit* m_maximum[3] = {};
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};

}  // namespace ostrelle
