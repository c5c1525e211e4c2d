#pragma once
// The state of the seventeen kinds of data a sending card keeps in its flash,
// polled from the controller every 200 ms while the dialog runs. It writes nothing
// to the card. The texts keep their last values between runs.

#include <QDialog>

#include <array>
#include <string>

class ISenderCardControl;
class QLabel;
class QTimer;

class CSenderFlashDataStatusDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStates = 17;
    static constexpr int kPollMs = 200;

    explicit CSenderFlashDataStatusDlg(QWidget* parent = nullptr);

    // Set by the owner before each run; may be null.
    void SetControl(ISenderCardControl* control) { m_control = control; }
    // Ends a run for a controller that has gone: no more polling, no partner.
    void Abandon();

    // One poll (the timer's tick).
    void OnTimer();
    // The language text key of a state code.
    static const wchar_t* StateKey(uint16_t code);

    const std::wstring& StateText(int i) const { return m_texts[static_cast<size_t>(i)]; }
    QLabel* StateLabel(int i) const { return m_labels[static_cast<size_t>(i)]; }
    bool Polling() const;
    // How often the labels were brought up to date.
    int ControlUpdates() const { return m_controlUpdates; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool UpdateStateText(std::wstring& text, uint16_t code);
    void UpdateControls();

    ISenderCardControl* m_control = nullptr;
    std::array<std::wstring, kStates> m_texts;
    std::array<QLabel*, kStates> m_labels{};
    QTimer* m_timer;
    int m_controlUpdates = 0;
};
