#pragma once
// The connection chart as a page of the design tool's settings dialog: the page's
// window is made on the first Create inside the dialog's page area and kept until
// the plug-in goes.

#include "Vesperon/ui/CScreenSettingDlg.h"
#include "common/PluginInterfaces.h"

#include <QPointer>
#include <QString>

#include <string>

namespace vesperon {


class ChartSettingPage final : public ISettingBase {
public:
    ChartSettingPage();
    ~ChartSettingPage();
    ChartSettingPage(const ChartSettingPage&) = delete;
    ChartSettingPage& operator=(const ChartSettingPage&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the plug-in owns the page
    const wchar_t* GetTitle() override;
    int Apply() override { return 0; }
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override { return true; }

    // A box file saved elsewhere becomes the chart's default box; kept for the window
    // when it has none yet.
    void ApplyDefaultBoxDriver(const QString& path);
    // The page's window; null before the first Create.
    CScreenSettingDlg* Window() const { return m_window.data(); }

private:
    std::wstring m_title;
    QString m_pendingBox;
    QPointer<CScreenSettingDlg> m_window;
};

}  // namespace vesperon
