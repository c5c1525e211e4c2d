#pragma once
// The text-notification manager: the operator shows a scrolling or effect-animated
// line of text along the bottom of one screen window or of all of them, on top of
// what plays, without touching the solution. The manager edits one single-line text
// object and a placement, keeps both in "NotifyManager.nic" and the text itself in
// "notify_text.txt" (both in the user's "TempResource/", platform/UserFiles.h), and starts
// and stops the display through the editor (ScreenNotifyControl): the text object it
// hands over has the placement (NotifyPlacement) as its owner. Modeless; one new
// manager per request of the main frame.

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/views/NotifyManagerFile.h"
#include "common/ILayoutControlInterface.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace dunmoray {

class CColorPicker;

// The editor's display of text notifications: stop and show on screen `index` (-1
// for every screen). Empty functions do nothing, as a missing editor does.
struct ScreenNotifyControl {
    std::function<bool(int index)> stop;
    std::function<bool(int index, IProperty* text)> show;

    // Through the editor's control interface, asked for at every call; nothing
    // happens without it.
    static ScreenNotifyControl ThroughEditor();
};

class CTextNotifyMangerDlg final : public QDialog {
    Q_OBJECT
public:
    using MessageBox = std::function<void(const std::wstring& text)>;

    CTextNotifyMangerDlg(QWidget* parent, ScreenNotifyControl control, MessageBox message = {});
    ~CTextNotifyMangerDlg() override;

    // Set by the creator before the window opens.
    void SetScreenCount(int count) { m_screenCount = count; }
    // The controls from the members, as the window's opening does (show calls it once).
    void InitDialog();

    // The play and stop buttons.
    void Play();
    void Stop();

    // The user's "TempResource/" (platform/UserFiles.h), and the manager's files in it:
    // empty when the user's folder cannot be made (then nothing is read or written).
    static std::filesystem::path ResourceFolder();
    static std::filesystem::path StateFile() { return InResourceFolder("NotifyManager.nic"); }
    static std::filesystem::path TextFile() { return InResourceFolder("notify_text.txt"); }

    CLineTXTPropertyImpl& TextObject() { return m_text; }
    const NotifyManagerState& State() const { return m_state; }
    const NotifyPlacement& Placement() const { return m_placement; }
    const std::wstring& NotifyText() const { return m_notifyText; }

    QComboBox* ScreenList() const { return m_screens; }
    QComboBox* PlayModeList() const { return m_playMode; }
    QComboBox* EffectList() const { return m_effects; }
    QPlainTextEdit* TextEdit() const { return m_textEdit; }
    QSpinBox* SpeedEdit() const { return m_speed; }
    QSpinBox* MarginEdit(int which) const;  // 0 left, 1 right, 2 bottom
    CColorPicker* BackgroundPicker() const { return m_bkColor; }
    CColorPicker* FontPicker() const { return m_fontColor; }
    QRadioButton* EndByTimeButton() const { return m_byTime; }
    QLabel* UnitLabel() const { return m_unit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ApplyPlayMode(int index);
    void SetEndMode(bool byTime);
    void TakeControls();
    bool WriteTextFile();
    static std::filesystem::path InResourceFolder(const char* name)
    {
        const std::filesystem::path folder = ResourceFolder();
        return folder.empty() ? folder : folder / name;
    }
    void ChooseFont();

    ScreenNotifyControl m_control;
    MessageBox m_message;
    bool m_initialised = false;

    NotifyManagerState m_state;
    int m_speedValue = 100;
    int m_endValue = 1;
    int m_inTime = 10;
    int m_stayTime = 20;
    bool m_transparent = true;
    CLineTXTPropertyImpl m_text;
    int m_screenCount = 0;
    std::wstring m_notifyText;
    NotifyPlacement m_placement;

    CColorPicker* m_bkColor = nullptr;
    CColorPicker* m_fontColor = nullptr;
    QComboBox* m_screens = nullptr;
    QSpinBox* m_margins[3] = {};
    QComboBox* m_playMode = nullptr;
    QSpinBox* m_speed = nullptr;
    QSpinBox* m_end = nullptr;
    QComboBox* m_effects = nullptr;
    QSpinBox* m_inTimeEdit = nullptr;
    QSpinBox* m_stayTimeEdit = nullptr;
    QCheckBox* m_transparentBox = nullptr;
    QPlainTextEdit* m_textEdit = nullptr;
    QRadioButton* m_byTime = nullptr;
    QRadioButton* m_byCount = nullptr;
    QLabel* m_unit = nullptr;
};

}  // namespace dunmoray
