#pragma once
// The box design document panel that the design tool's frame hosts: one box
// document at a time, its canvas, new/open/save of .BDT files and the toolbar's
// commands.

#include "Caltrin/model/BoxSettingsRecord.h"
#include "Caltrin/ui/BoxDesignPrompts.h"
#include "Caltrin/ui/BoxSettingsAnswers.h"
#include "Caltrin/model/BoxDocument.h"
#include "Caltrin/model/DisplayParameterSettings.h"
#include "common/widgets/CommandTable.h"
#include "common/widgets/DesignDocumentPanel.h"
#include "common/widgets/PanelHelperWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace caltrin {

class BoxDesignToolbarDlg;
class CBoxDesignCtrl;
class CHubItemSelectedDlg;
class CShapeBKGroundDlg;
class CBoxSocketDesignCtrl;

// Toolbar command ids of the box designer.
enum BoxCommand : int {
    CMD_ADD_MODULE = 0x20000,
    CMD_CONNECT = 0x20001,
    CMD_OUTLINE = 0x20002,
    CMD_STANDBY = 0x20003,
    CMD_DELETE = 0x20004,
    CMD_AUTO = 0x20005,
    CMD_SOCKET = 0x20006,
    CMD_INFO = 0x20007,
    CMD_HUB_ADDRESS = 0x20008,
};

class CBoxDesignPanelDlg final : public QWidget, public DesignDocumentPanel {
public:
    CBoxDesignPanelDlg(QWidget* parent, BoxDesignToolbarDlg* toolbar);
    ~CBoxDesignPanelDlg() override;

    void SetPrompts(std::unique_ptr<BoxDesignPrompts> prompts) { m_prompts = std::move(prompts); }
    // Registers the panel's buttons with a toolbar made after the panel.
    void AttachToolbar(BoxDesignToolbarDlg* toolbar);
    // The editing buttons follow whether a box is shown.
    void UpdateButtons();
    // The design tool shows the panel with its editing buttons as they follow, or
    // hides it.
    void ShowPanel(bool show);

    // IDesignUIPlugin
    int GetStatus() override { return m_errorStatus; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int New() override;
    int Open(const wchar_t* path) override;
    int ZoomIn() override;
    int ZoomOut() override;
    int Scroll(int delta) override;
    int CancelMode() override;

    // The toolbar's commands, each registered once: the editing commands are refused
    // while the canvas is hidden, a page button when there is no box.
    const CommandTable& Commands() const { return m_commands; }
    // A toolbar command; 0 when handled, -1 otherwise.
    int Command(int commandId);
    // Adds one module of the module driver file at the view's top-left corner; the
    // result codes of ModuleImport. A module that cannot be read leaves the box as
    // it was and tells the user why.
    int AddModuleFile(const std::wstring& path);

    BoxDocument& Document() { return m_doc; }
    // Who takes notification 23 (a box component file for the box settings page).
    void SetComponentReceiver(std::function<int(WPARAM, LPARAM)> receiver) { m_componentReceiver = std::move(receiver); }
    // The display values the box settings page gave the box last.
    const BoxDisplayValues& DisplayValues() const { return m_answers.DisplayValues(); }
    CBoxDesignCtrl* Canvas() const { return m_canvas; }
    // The HUB plug popup once it has been shown (owned by the canvas).
    CHubItemSelectedDlg* HubPopup() const { return m_hubPopup; }
    // Shows the plug popup over the canvas, made on first use.
    void ShowHubPopup();
    // The outline page in place of the canvas, or the canvas again; false without a box.
    bool ToggleOutlinePage();
    // The standby background page (the "待机背景" button) in place of the canvas, or
    // the canvas again.
    bool ToggleStandbyPage();
    // The connector page in place of the canvas, or the canvas again.
    bool ToggleSocketPage();
    CShapeBKGroundDlg* OutlinePage() const { return m_outlinePage; }
    CShapeBKGroundDlg* StandbyPage() const { return m_standbyPage; }
    CBoxSocketDesignCtrl* SocketPage() const { return m_socketPage; }
    void ResetHubPopup();
    bool TogglePage(QWidget* page);
    // The canvas with its pictures made ("显卡设备错误." when they cannot be).
    void ShowCanvas();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The plug popup floats over the whole frame: it goes while the panel is hidden
    // (another tab is shown) and comes back with it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RegisterCommands();
    void AddModules();
    // A grid of modules in place of the box's, when the user gives up the box there.
    void CreateModulesAutomatically();
    // The selected module's HUB plug, chosen in the popup or the dialog.
    void ChooseHubPlug();
    // Rebuilds and checks the chains before a save; false (the user told why) when
    // the box is not complete or its lines loop, or when its modules fail the chain
    // checks and the user, told which check failed, does not save it all the same.
    bool ChainsReady();
    // The selected module onto a HUB plug (255: off its plug); a plug of another
    // kind is refused with a message.
    bool AssignHubPlug(int plug);
    // Save, Save As and the save that a yes before New, Open or closing makes: the
    // chain check, then the write.
    int SaveTo(bool askPath) override;
    // The box's chains are complete and free of loops.
    bool IsDesignComplete() override;
    void TellUser(const std::wstring& text);
    bool AskYes(const std::wstring& question) override;
    Answer AskYesNoCancel(const std::wstring& question) override;
    void DiscardDocument() override;
    // Writes the box (after ParametersConfirmed); false, nothing written, otherwise.
    bool WriteDocument(const std::wstring& path);
    // The display parameter page, run modally on the box's parameters before a write;
    // OK takes its choices into the box, anything else writes nothing.
    bool ParametersConfirmed();
    std::wstring ProposedName() const;
    void DesignChanged();
    // Notification 32: the standby picture dialog over the open box's standby picture.
    void ShowStandbyPicture();
    // Shows a document just made as a new, unsaved box.
    void ShowNewDocument(BoxDocument doc);
    void EnableEditing(bool enabled);
    // The outline, standby and connector pages hidden, the two picture pages drawn
    // from the document again.
    void HidePages();
    std::wstring PluginFolder() const;

    QPointer<BoxDesignToolbarDlg> m_toolbar;
    CommandTable m_commands;
    CBoxDesignCtrl* m_canvas = nullptr;
    CHubItemSelectedDlg* m_hubPopup = nullptr;
    PanelHelperWindow m_popupFollows;
    CShapeBKGroundDlg* m_outlinePage = nullptr;
    CShapeBKGroundDlg* m_standbyPage = nullptr;
    CBoxSocketDesignCtrl* m_socketPage = nullptr;
    std::unique_ptr<BoxDesignPrompts> m_prompts;
    BoxDocument m_doc;
    BoxSettingsAnswers m_answers;
    SdramTemplate m_sdram;
    int m_errorStatus = -1;
    std::function<int(WPARAM, LPARAM)> m_componentReceiver;
};

}  // namespace caltrin
