#pragma once
// The large-screen designer's document panel: the life of one large-screen document
// (new through the new-screen dialog, open, save, save as, the questions before it
// is replaced or the application closes), its title, and the toolbar's commands to
// the canvas.

#include "Vesperon/model/LargeScreenInfo.h"
#include "common/design/PortScreenRequest.h"
#include "common/widgets/CommandTable.h"
#include "common/widgets/DesignDocumentPanel.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class UserPrompts;

namespace vesperon {

class CLargeScreenDesignCtrl;
class ChartSettingPage;
class LargeScreenToolbar;
class CNewLargeScreenDlg;

class CLargeScreenPanelDlg final : public QWidget, public DesignDocumentPanel {
    Q_OBJECT
public:
    enum Command { AddManually = 1025, CreateAutomatically = 1026, Connect = 1027, ShowInfo = 1028,
                   DeleteSelected = 1031, CheckConnections = 1032 };

    explicit CLargeScreenPanelDlg(QWidget* parent = nullptr);
    ~CLargeScreenPanelDlg() override;

    void SetPrompts(std::unique_ptr<UserPrompts> prompts);
    UserPrompts& Prompts() { return *m_prompts; }
    // Puts the six buttons into the toolbar's group of this panel.
    void AttachToolbar(LargeScreenToolbar* toolbar);
    // Where the sending-card models are read from (the module folder's CMBConfig.xml).
    void SetMcbConfigPath(std::wstring path) { m_mcbPath = std::move(path); }
    // The pauses of the animated connection check are multiplied by `scale` (1 as
    // the user sees them; 0 plays the check as fast as events are handled).
    void SetPauseScale(double scale) { m_pauseScale = scale; }
    // Where the temporary files of the send chain go (the send chain's private
    // folder unless a test names another).
    void SetSendFolder(std::filesystem::path folder) { m_sendFolder = std::move(folder); }
    // The connection chart page that a box file saved elsewhere goes to (null while
    // there is none): the plug-in's own.
    void SetChartPage(std::function<ChartSettingPage*()> page) { m_chartPage = std::move(page); }

    // Notification 8: the screen of one sending-card port as "<name>.LDT" in the send
    // folder, built beside the open design (which stays as it is). 0 written; -1 no
    // request, or the file was not written; -2 the screen could not be built.
    int WriteTempLargeScreenFile(const PortScreenRequest* request);

    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int New() override;
    int Open(const wchar_t* path) override;
    int ZoomIn() override;
    int ZoomOut() override;
    int Scroll(int delta) override;
    int CancelMode() override;

    // The toolbar's commands, each registered once; refused (-1) without a document.
    const CommandTable& Commands() const { return m_commands; }
    // The command's answer: 0 or -1, the connection check's result.
    int RunCommand(int command);
    CLargeScreenDesignCtrl& Canvas() { return *m_canvas; }
    CNewLargeScreenDlg& NewDialog() { return *m_newDialog; }
    const LargeScreenInfo& ScreenInfo() const { return m_info; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RegisterCommands();
    int SaveTo(bool askPath) override;
    // The screen's boxes are connected in one complete order.
    bool IsDesignComplete() override;
    bool AskYes(const std::wstring& question) override;
    Answer AskYesNoCancel(const std::wstring& question) override;
    void DiscardDocument() override;
    IPluginHost* FrameHost() const override;
    bool WriteDocument(const std::wstring& path);
    int AddBoxesManually();
    int CreateBoxesAutomatically();
    int RunConnectionCheck();

    std::unique_ptr<UserPrompts> m_prompts;
    CLargeScreenDesignCtrl* m_canvas;
    CommandTable m_commands;
    std::unique_ptr<CNewLargeScreenDlg> m_newDialog;
    LargeScreenInfo m_info;
    std::wstring m_mcbPath;
    std::filesystem::path m_sendFolder;
    std::function<ChartSettingPage*()> m_chartPage;
    double m_pauseScale = 1.0;
};

}  // namespace vesperon
