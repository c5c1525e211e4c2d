#pragma once
// The module designer's document panel in the design tool's frame: one module
// design, shown on one of three pages (the socket, the LED layout, the background).
// It serves the frame's document commands (new, open, save, save as, the close
// question, title and modified state) and tells the frame after every change of the
// title with notification 6.
//
// Save on the socket page writes the socket file (.mjk); on the layout and the
// background page the module driver file (.MDR), which holds the socket too. The
// close question saves the module driver file. A design counts as changed from New
// and from every edit until the module driver file was written.
//
// The panel keeps the document (path, title, state, the module driver file) and
// shows the LED layout page (ModuleLayoutPage: the walking-point strip, the layout
// canvas CLedLayoutCtrl, the page strip and the walk status bar); SocketPageCommands and LayoutPageCommands carry the pages' commands, CellDesignSteps
// the cell design, and WizardLayoutStep runs the layout page as the wizard's step five
// and writes the wizard's module files.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/LayoutPageCommands.h"
#include "common/widgets/DesignDocumentPanel.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QDialog;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tesmara {

class BackgroundDesignView;
class CellDesignSteps;
class CellModel;
class CCLayoutPageCtrl;
class CIEPToolbar;
class ModuleDesignToolbar;
class CLedLayoutCtrl;
class ModuleLayoutPage;
class SocketFrameCanvas;
class SocketPageCommands;
class WizardLayoutStep;
struct ModuleParameterRecord;
struct ModuleRange;
struct ModuleSettingRecord;

class ModuleDesignPanelDlg final : public QWidget, public DesignDocumentPanel {
    Q_OBJECT
public:
    enum class Page { None, Socket, Layout, Background };
    // Notifications of the frame and the toolbar's page buttons.
    static constexpr int kShowSocketPage = 2;
    static constexpr int kShowLayoutPage = 3;
    static constexpr int kShowBackgroundPage = 4;
    // Notification of the wizard's first page: runs the cell designer.
    static constexpr int kEditCellDesign = 17;
    // The layout page's command that designs the module's cell anew.
    static constexpr int kDesignCells = LayoutPageCommands::kDesignCells;
    // The intelligent-setting wizard's module record (lparam): LoadWizardModule.
    static constexpr int kLoadWizardModule = 18;
    // The module file of the range the wizard's range dialog chose (lparam, the
    // dialog): written as "zv2Module.MDR" in the user's "temp/" (WizardFiles.h).
    static constexpr int kWriteRangeModule = 33;

    explicit ModuleDesignPanelDlg(QWidget* parent = nullptr);
    ~ModuleDesignPanelDlg() override;

    void SetPrompts(std::unique_ptr<UserPrompts> prompts);
    // Registers the pages' button groups with the toolbar (not owned).
    void AttachToolbar(ModuleDesignToolbar* toolbar);

    ModuleDocument& Document() { return m_doc; }
    SocketFrameCanvas* Canvas() const { return m_canvas; }
    BackgroundDesignView* BackgroundView() const { return m_backgroundView; }
    CLedLayoutCtrl* LayoutView() const { return m_layoutView; }
    class WalkStatusBar* WalkStatus() const;
    // The walking-point strip above the layout canvas and the page strip under it.
    CIEPToolbar* WalkPointStrip() const;
    CCLayoutPageCtrl* PageStrip() const;
    // The walking-point strip's commands: 65570 zoom in, 65569 zoom out, 65571 one
    // step back, 65572 finish the walk, 65573 the HUB plug address, 65574 virtual
    // points; 0 when carried out, -1 when refused.
    int WalkPointStripCommand(int command);
    // The layout page's toolbar commands: 65551 whole work area, 65563 clear it,
    // 65552 / 65564 add / remove cells by clicks, 65566 walk on the hardware, 65567
    // walk by clicks alone, 65572 finish the walk; 0 when carried out, -1 when refused.
    int LayoutCommand(int command);
    // The cell design of the module, null until the cell designer was first needed.
    CellModel* CellDesign() const;
    // The cell designer for the wizard (notification 17): a cell that already has LEDs
    // is edited anew only when the user agrees; the LED positions of the cell.
    int EditCellDesign();
    Page VisiblePage() const { return m_page; }
    bool HasDocument() const { return State() != NoDocument; }
    // The module driver file the design was read from or last written to.
    QString ModulePath() const { return QString::fromStdWString(DocumentPath()); }
    void ShowPage(Page page);
    // Takes a picture file as the module's background; a file Qt cannot decode is
    // refused with a message naming it. False then.
    bool LoadBackgroundPicture(const QString& path);
    // Writes the module driver file to `path` without taking it as the document's
    // path (the export of another plug-in, notification 8); 0 or -1.
    int SaveToFile(const QString& path);
    // Writes to `path` the module driver file of a range of the module as a module of
    // its own (the wizard's range, notification 33): the range's size, its cells, and
    // a walk whose points outside the chosen cells are virtual. The design itself and
    // its path and title stay as they are. 0, or -1 when the design is not complete,
    // the range does not lie in the module or the file was not written.
    int WriteTempModule(const QString& path, const ModuleRange& range);
    // The wizard's point-walking layout (its step five): the record's module becomes
    // the design (its information, the wizard's default socket, the cells), and its
    // first pass is walked on the hardware in the modal layout step, whose "Finish"
    // generates the walk. A split module's walk then covers both halves, built from
    // the doubled templates the walk left in the record; a virtual-pixel module's walk
    // is moved onto the doubled grid of its decomposition. The socket file
    // "zv2Module.mjk" and the module file "zv2Module.MDR" are written to the user's
    // "temp/" (WizardFiles.h), and the record takes the module's final size and points
    // per group and per scan. 0, or -1 when the step was cancelled, the walk could
    // not be built or a file not written.
    int LoadWizardModule(ModuleSettingRecord& module);

    // IDesignUIPlugin
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    int New() override;
    int Open(const wchar_t* path) override;
    // The module driver file, without the page's own save.
    int SaveCurrent() override;
    int ZoomIn() override;
    int ZoomOut() override;
    int Scroll(int delta) override;
    int KeyDown(int key) override;
    // The socket page's caption and file there, the module driver file's elsewhere;
    // null while no page shows.
    const wchar_t* GetTitle() override;

private:
    // Save on the socket page writes the socket file, elsewhere the module driver file.
    int SaveTo(bool askPath) override;
    // A design whose socket is complete.
    bool IsDesignComplete() override;
    bool AskYes(const std::wstring& question) override;
    Answer AskYesNoCancel(const std::wstring& question) override;
    void DiscardDocument() override;
    IPluginHost* FrameHost() const override;
    // The module driver file `path` with the document's state.
    void TakePath(DocumentState state, const QString& path);
    void TakeDocument(ModuleDocument document);
    int SaveModule(bool askPath);
    int SaveSocket();
    void RefreshPages();
    void UpdateSocketButtons();
    // The canvas commands' enable states on the toolbar, while the layout page shows.
    void UpdateLayoutButtons();
    // The cell steps discarded the layout, or laid it out anew (`designed`).
    void LayoutChanged(bool designed);
    // The record's module as the design, shown on the layout page.
    void TakeWizardModule(const ModuleParameterRecord& record, const SocketPins* socket);

    ModuleDocument m_doc;
    std::unique_ptr<UserPrompts> m_prompts;
    ModuleDesignToolbar* m_toolbar = nullptr;
    QStackedWidget* m_pages;
    QScrollArea* m_socketArea;
    QScrollArea* m_layoutArea;
    QWidget* m_backgroundPage;
    QScrollArea* m_backgroundArea;
    SocketFrameCanvas* m_canvas;
    ModuleLayoutPage* m_layoutPage;
    CLedLayoutCtrl* m_layoutView;  // the layout page's canvas
    std::unique_ptr<SocketPageCommands> m_socketCommands;
    std::unique_ptr<LayoutPageCommands> m_layoutCommands;
    std::unique_ptr<CellDesignSteps> m_cellSteps;
    std::unique_ptr<WizardLayoutStep> m_wizardStep;
    BackgroundDesignView* m_backgroundView;
    QPushButton* m_pictureButton;
    Page m_page = Page::None;
    QString m_socketPath;
    std::wstring m_title;
};

}  // namespace tesmara
