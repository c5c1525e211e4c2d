#pragma once
// The power card's eight outputs: their state as the controller's patrol last
// read it, and buttons that switch the selected outputs on or off. A switch
// changes only the selected outputs; the others keep the state the card reports.
// A set bit of the power state is an output that is on (255 is every output on,
// as the automatic power command switches it).

#include <QWidget>

#include <array>
#include <functional>

class ISenderCardControl;
class QCheckBox;
class QLabel;
class QPushButton;

class CPowerCardManDlg : public QWidget {
    Q_OBJECT
public:
    using MessageFunction = std::function<void(const QString& text, const QString& caption)>;

    // control: the hosting environment dialog's controller (not owned, may be null).
    explicit CPowerCardManDlg(ISenderCardControl* control, QWidget* parent = nullptr);

    // Called whenever the host refreshes: a changed state is shown on this
    // dialog's thread.
    void UpdatePowerState();
    void SwitchOn() { Switch(true); }
    void SwitchOff() { Switch(false); }
    void SetMessageFunctionForTest(MessageFunction show) { m_showMessage = std::move(show); }

    QCheckBox* AllCheck() const { return m_all; }
    QCheckBox* OutputCheck(int output) const { return m_outputs[static_cast<size_t>(output - 1)]; }
    QLabel* OutputState(int output) const { return m_states[static_cast<size_t>(output - 1)]; }
    QPushButton* OnButton() const { return m_on; }
    QPushButton* OffButton() const { return m_off; }

private:
    void ShowState(int patrolPower, uint8_t switchValue);
    void Switch(bool on);

    ISenderCardControl* m_control;
    // The pair last shown, kept by the thread that refreshes.
    int m_patrolPower = 0;
    uint8_t m_switchValue = 0;
    QCheckBox* m_all;
    std::array<QCheckBox*, 8> m_outputs{};
    std::array<QLabel*, 8> m_states{};
    QPushButton* m_on;
    QPushButton* m_off;
    QString m_onText;
    QString m_offText;
    QString m_unknownText;
    MessageFunction m_showMessage;
};
