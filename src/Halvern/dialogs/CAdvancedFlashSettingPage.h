#pragma once
// "FLASH Setting": whether what is written to the receiving cards is also stored in
// their flash, in two switches of the user settings file (section "FLASH"): the
// box data ("AutoSaveData": box template, correction data, standby picture) and the
// start-up settings ("AutoSaveStartSettingData": gamma, brightness, correction
// switch). A switch missing from the file counts as on. Apply and OK write a
// changed switch and, once written, hand it to every connected controller; a
// failed write changes nothing else, so a later apply tries again.

#include <QDialog>

#include <functional>

class IConfigFilebase;
class QCheckBox;

class CAdvancedFlashSettingPage : public QDialog {
    Q_OBJECT
public:
    using SetAll = std::function<void(bool on)>;

    // settings null: nothing is read or written.
    CAdvancedFlashSettingPage(IConfigFilebase* settings, SetAll autoSaveDataAll, SetAll autoSaveStartSettingAll,
                              QWidget* parent = nullptr);

    void Apply();
    int AutoSaveData() const { return m_flags[0]; }
    int AutoSaveStartSettingData() const { return m_flags[1]; }
    QCheckBox* DataCheck() const { return m_checks[0]; }     // 5020
    QCheckBox* StartupCheck() const { return m_checks[1]; }  // 5017

private:
    IConfigFilebase* m_settings;
    SetAll m_setAll[2];
    int m_flags[2] = {1, 1};
    QCheckBox* m_checks[2] = {};
};
