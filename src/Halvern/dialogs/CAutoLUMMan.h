#pragma once
// The automatic brightness panel of a controller's environment view: what the
// screen's monitoring card reports (two temperatures, the display brightness,
// humidity and ambient light), the automatic brightness switch and the button to
// its rows. The view's worker calls RefreshStatus once a second; the panel's
// controls change only on the panel's own thread, when the worker has posted that
// a text or the switch differs from what the panel shows.

#include "Halvern/dialogs/CAutoLUMConfigDlg.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <mutex>
#include <string>

class IPictureQualityControl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CAutoLUMMan : public QWidget {
    Q_OBJECT
public:
    enum Status { kTemperature1, kTemperature2, kDisplayBrightness, kHumidity, kAmbientLight, kStatusCount };

    explicit CAutoLUMMan(IPictureQualityControl* control, QWidget* parent = nullptr);

    // The worker: compares the controller's readings and switch with the panel's
    // and posts a refresh when they differ.
    void RefreshStatus();
    // How many refreshes the worker posted (texts, switch).
    int TextPosts() const { return m_textPosts.load(); }
    int SwitchPosts() const { return m_switchPosts.load(); }

    void OnEnableClicked();
    // The rows button: the controller's rows in the editor; OK hands them back.
    void OnConfigure();

    QLineEdit* StatusBox(int status) const { return m_boxes[static_cast<size_t>(status)]; }
    QCheckBox* EnableCheck() const { return m_enable; }
    QPushButton* ConfigureButton() const { return m_configure; }
    CAutoLUMConfigDlg& ConfigDialog() { return *m_config; }
    // The editor's modal run (tests replace it to act inside the editor).
    void SetConfigRunner(std::function<int(CAutoLUMConfigDlg&)> run) { m_runConfig = std::move(run); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refresh(bool takeSwitch);

    IPictureQualityControl* m_control;
    std::mutex m_textLock;  // the texts: written by the worker, read by the panel
    std::array<std::wstring, kStatusCount> m_texts;
    std::atomic<uint32_t> m_enableShown{0};
    std::atomic<int> m_textPosts{0};
    std::atomic<int> m_switchPosts{0};
    std::array<QLineEdit*, kStatusCount> m_boxes{};
    QCheckBox* m_enable = nullptr;
    QPushButton* m_configure = nullptr;
    CAutoLUMConfigDlg* m_config = nullptr;
    std::function<int(CAutoLUMConfigDlg&)> m_runConfig;
};
