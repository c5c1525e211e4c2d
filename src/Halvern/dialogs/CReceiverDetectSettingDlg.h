#pragma once
// The inspection options: standby picture data, multi-function card and
// point-by-point correction data. Each is read from the user settings and, when
// the user file lacks it, from the system settings; a change is written to the
// user settings (the same scope the controllers read first) and handed to every
// connected controller.

#include <QDialog>

class IConfigFilebase;
class IControllerPanel;
class QCheckBox;

class CReceiverDetectSettingDlg : public QDialog {
    Q_OBJECT
public:
    // settings: the settings-file service (null: the host's); panel may be null.
    CReceiverDetectSettingDlg(IConfigFilebase* settings, IControllerPanel* panel, QWidget* parent = nullptr);

    void OnOK();

    QCheckBox* StandbyPictureCheck() const { return m_checks[0]; }
    QCheckBox* MultiCardCheck() const { return m_checks[1]; }
    QCheckBox* CorrectionDataCheck() const { return m_checks[2]; }

private:
    IConfigFilebase* m_settings;
    IControllerPanel* m_panel;
    QCheckBox* m_checks[3];
    int m_values[3] = {0, 0, 0};
};
