#pragma once
// The quick-setting dialog: one page for the object's kind, a caption naming the
// kind, and a row of three buttons at the bottom right (system open, preview, exit).
// The dialog is the page's size plus the button row, as far as the screen allows:
// a page taller (or wider) than that scrolls above the buttons.
// Every change on the page is already in the object: there is nothing to apply, and
// closing in any way keeps it. Enter closes with the OK result and tells nobody;
// exit, Escape and the close box close with the cancel result, after telling the
// media player to stop a video-input item's preview.

#include "Ebbrel/QtQuickServices.h"
#include "Ebbrel/QuickPage.h"
#include "common/IQuickSettingInterface.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QScrollArea;

namespace ebbrel {

class CQuickSettingDlg final : public QDialog, public IQuickSettingInterface {
public:
    static constexpr int kResultOk = 1;
    static constexpr int kResultExit = 2;
    static constexpr int kButtonRowMargin = 75;

    explicit CQuickSettingDlg(IQuickServices* services = nullptr);
    ~CQuickSettingDlg() override;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    void SetProperty(IProperty* object) override;
    bool SetParam(int) override { return true; }
    bool ApplyToPlayer() override;
    void SetScreenBounds(int width, int height) override;
    void ForgetProperty(IProperty* object) override;

    // Runs the dialog modally on the object set; 1 after Enter, 2 after exit.
    int RunModal(QWidget* owner);
    // Builds the page and lays the dialog out without running it (RunModal does it
    // first); for a caller that shows the dialog itself.
    void Build();
    // Where the single-line text page keeps its files (default: the user's
    // "TempResource", as the editors do).
    void SetTempFolder(const std::filesystem::path& folder) { m_tempFolder = folder; }

    QuickPage* Page() const { return m_page.get(); }
    IProperty* Property() const { return m_object; }
    QPushButton* SystemOpenButton() const { return m_systemOpen; }
    QPushButton* PreviewButton() const { return m_preview; }
    QPushButton* ExitButton() const { return m_exit; }

    void accept() override;
    void reject() override;

    // The page's place: it scrolls there when the dialog cannot show it whole.
    QScrollArea* PageArea() const { return m_scroll; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The page's layout asks for room (a refusal shown below its rows): GrowToPage.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayButtons();
    // Grows the dialog, within the screen, to the page's height; what still does not
    // fit scrolls.
    void GrowToPage();
    void Preview();
    void ReleasePage();

    QtQuickServices m_ownServices;
    IQuickServices* m_services;
    IProperty* m_object = nullptr;
    int m_kind = -1;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    std::filesystem::path m_tempFolder;
    std::unique_ptr<QuickPage> m_page;
    QPushButton* m_systemOpen;
    QPushButton* m_preview;
    QPushButton* m_exit;
    QScrollArea* m_scroll;
};

}  // namespace ebbrel
