#pragma once
// The editor's page in the application's settings dialog: two switches of the user
// settings, section "PlayParameter", stored as "true" or "false":
//   "ClickPreview"      a single click on an item in the explorer view previews it;
//   "DriverWindowMode"  a solution made from a driver file gets one large screen.
// The plug-in object owns the page; its window exists from Create until the settings
// dialog destroys the page area, and can be created again afterwards.

#include "common/PluginInterfaces.h"

#include <QPointer>

#include <string>

class QCheckBox;
class QWidget;

namespace dunmoray {

class CPlaySettingDlg final : public ISettingBase {
public:
    static constexpr int kGroupId = 11006;
    static constexpr int kClickPreviewId = 11008;
    static constexpr int kDriverWindowModeId = 11011;

    CPlaySettingDlg() = default;
    ~CPlaySettingDlg();
    CPlaySettingDlg(const CPlaySettingDlg&) = delete;
    CPlaySettingDlg& operator=(const CPlaySettingDlg&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the page belongs to its plug-in
    const wchar_t* GetTitle() override;
    int Apply() override;
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override;

    QWidget* Window() const { return m_window.data(); }
    QCheckBox* ClickPreviewBox() const;
    QCheckBox* DriverWindowModeBox() const;

private:
    void InitWindow(QWidget* parent);

    QPointer<QWidget> m_window;
    bool m_clickPreview = false;      // as read when the page opened
    bool m_driverWindowMode = true;   // the second box's last taken state
    std::wstring m_title;
};

}  // namespace dunmoray
