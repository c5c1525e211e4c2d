#pragma once
// The hub designer's document panel: one hub board document (new, open, save), the
// board drawn and scrolled, pin selection and STR addresses, the frame told of
// every change, and the hub boards the module designer asks for.

#include "Garrowen/CSTRAddressDlg.h"
#include "Garrowen/HubBoard.h"
#include "Garrowen/HubBoardImages.h"
#include "Garrowen/HubPrompts.h"
#include "common/design/HubGenerationRequest.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/CommandTable.h"
#include "common/widgets/PanelHelperWindow.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QScrollBar;

namespace garrowen {

class CHubDesignToolbarDlg;

class CHubDesignDlg final : public QWidget, public IDesignUIPlugin, public StrAddressOwner {
public:
    enum DocumentState { kNoDocument = -1, kOpened = 0, kNew = 1, kModified = 2, kSaved = 3 };
    static constexpr const wchar_t* kDesignerName = L"HUB设计";
    static constexpr const wchar_t* kUntitled = L"未命名.HDR";

    // `toolbar` (may be null) gets the panel's buttons; `prompts` null: real dialogs.
    CHubDesignDlg(CHubDesignToolbarDlg* toolbar, std::unique_ptr<HubPrompts> prompts = nullptr,
                  QString imageFolder = {});
    ~CHubDesignDlg() override;

    // IDesignUIPlugin
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int New() override;
    int Open(const wchar_t* path) override;
    int Save() override;
    int SaveAs() override;
    int SaveCurrent() override { return Save() == 0 ? 0 : -1; }
    int ZoomIn() override { return 0; }
    int ZoomOut() override { return 0; }
    int StepBack() override { return 0; }
    int Scroll(int) override { return 0; }
    int CancelMode() override { return 0; }
    int KeyDown(int) override { return 0; }
    const wchar_t* GetTitle() override;
    bool IsDocumentOpen() override { return IsModified(); }

    bool IsModified() const { return m_state == kNew || m_state == kModified; }
    bool IsDesignComplete() const { return m_open && m_board.IsDesignComplete(); }
    int State() const { return m_state; }
    const std::wstring& Path() const { return m_path; }
    const std::wstring& DocumentName() const { return m_name; }
    const HubBoard& Board() const { return m_board; }
    const HubBoardImages& Images() const { return m_images; }
    QPoint Origin() const { return m_origin; }
    CSTRAddressDlg* AddressWindow() const { return m_addressWindow; }
    // The design tool shows the panel with its address window, when there is one,
    // and hides them together.
    void ShowPanel(bool show);
    QScrollBar* HorizontalBar() const { return m_hbar; }
    QScrollBar* VerticalBar() const { return m_vbar; }

    // The toolbar's commands (0x5400, 0x5401), each registered once; they do nothing
    // while no board is open.
    const CommandTable& Commands() const { return m_commands; }
    // Runs a toolbar command; 0 always, the click is taken.
    int OnCommand(int command);
    // A left click at a point of the panel.
    void SelectPinAt(QPoint point);
    // 0 done, -1 refused (see HubBoard::AssignStrAddress); a change marks the
    // document modified.
    int AssignStrAddress(int address) override;
    int LayoutScrollBars();
    // Builds the module designer's hub and writes it to "zv2HUB.HDR" in the user's
    // "temp/" (platform/UserFiles.h); the open document is left as it was. 0 or -1.
    int GenerateHubForModule(const HubGenerationRequest* request);

    // StrAddressOwner
    bool PanelShown() const override { return isVisible(); }
    std::vector<int> UsedStrAddresses() const override { return m_board.UsedAddresses(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    // The address window floats over the whole frame: it goes while the panel is
    // hidden (another tab is shown) and comes back with it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The address window over the panel, made on first use, with the pins' addresses.
    void ShowAddressWindow();
    bool OfferToKeepChanges();
    // Notification 5: the document closes as the user answers; DESIGN_CLOSE_KEPT when
    // the user keeps it.
    int OfferToClose();
    void ClearBoard();
    void DestroyAddressWindow();
    int WriteDocument(bool askForPath);
    std::array<int32_t, 3> RefreshedVersions();
    void NotifyChanged();
    void CentreView(bool always);

    std::unique_ptr<HubPrompts> m_prompts;
    HubBoard m_board;
    HubBoardImages m_images;
    QPointer<CSTRAddressDlg> m_addressWindow;
    QScrollBar* m_vbar;
    QScrollBar* m_hbar;
    int m_state = kNoDocument;
    bool m_open = false;
    std::wstring m_path;
    std::wstring m_name;
    std::wstring m_title;
    std::array<int32_t, 3> m_versions{0, 0, 0};
    QPoint m_origin;
    PanelHelperWindow m_addressFollows;
    CommandTable m_commands;
};

}  // namespace garrowen
