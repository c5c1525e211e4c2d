#pragma once
// The main editor dialog: the child window of the editor's panel that shows the
// solution editor, owns the editor (LayoutEditor) and answers its services (the
// main frame's notifications, menus, the player windows' order, traces, language
// texts) and its questions (message boxes and the solution file dialog).
//
// Its face: the dock panel manager on the left (the solution tree and any other
// plug-in's dock bar), the 2-pixel splitter bar that the user drags to widen or
// narrow the dock area, and the explorer view filling the rest. It
// hears the tree and the explorer view (ISolutionTreeNotify, IExplorerNofity; their
// handlers are in LayoutMainDlgNotify.cpp) and turns what they report into editor
// operations.

#include "Dunmoray/editor/LayoutEditor.h"
#include "Dunmoray/views/IExplorerNofity.h"
#include "Dunmoray/views/ISolutionTreeNotify.h"

#include <QWidget>

#include <memory>

namespace dunmoray {
class CDockPanelManCtrl;
class CDockSolutionTreeCtrl;
class CExplorerViewCtrl;
class CNewScreenSolution;
class ProgramLayoutCreator;
}  // namespace dunmoray
class CViewSplitter;
class EditorPromptBoxes;

class CLayoutMainDlg final : public QWidget,
                             public IEditorServices,
                             public IEditorPrompts,
                             public dunmoray::ISolutionTreeNotify,
                             public dunmoray::IExplorerNofity {
public:
    static constexpr int kDockWidth = 200;
    static constexpr int kMinDockClientWidth = 200;  // narrower: the explorer view alone
    static constexpr int kSplitterWidth = 2;
    static constexpr int kSplitterId = 4096;
    // The splitter's drag range: its centre from 5 to the client width less 18.
    static constexpr int kSplitterMinimum = 5;
    static constexpr int kSplitterRightMargin = 18;
    static constexpr int kQuickLayoutFirst = 10045;
    static constexpr int kQuickLayoutLast = 10048;
    static constexpr int kAddAnyFiles = 10005;

    // The editor asks the host for the player service and the settings.
    explicit CLayoutMainDlg(QWidget* parent);
    ~CLayoutMainDlg() override;

    LayoutEditor& Editor() { return *m_editor; }
    // Answers the editor's questions in place of the message boxes and file
    // dialogs (null: the dialog's own); for programs that run without an operator.
    void SetPrompts(IEditorPrompts* prompts) { m_prompts = prompts; }
    // The message boxes and file dialogs that answer when no prompts are set.
    EditorPromptBoxes& PromptBoxes() { return *m_boxes; }

    // IEditorServices
    void NotifyFrame(int code) override;
    void ShowProperty(IProperty* object) override;
    void UpdateProperty(IProperty* object, int what) override;
    void ForgetProperty(IProperty* object) override;
    void ShowPropertyPanel() override;
    void RefreshExplorerView() override;
    void RefreshPlayerOrder() override;
    void ShowAddFileMenu() override;
    void ShowMenu(const std::vector<EditorMenuEntry>& entries, int x, int y) override;
    void Trace(int level, const std::string& text) override;
    void ShowContextMenu(const std::vector<EditorMenuItem>& menu, int x, int y) override;
    std::wstring Text(const wchar_t* key) override;
    ISlideShowPlayInterface* SlideShow() override;
    void RunQuickSetting(IProperty* item) override;
    std::vector<std::wstring> ChooseFiles(const std::wstring& filter) override;
    std::wstring UserSetting(const wchar_t* section, const wchar_t* key) override;
    void PreviewItem(IProperty* item) override;
    void StopPreview() override;
    std::filesystem::path TempFolder() override;

    // The editor's views: the tree is the plug-in's (null until the dock panel
    // manager created it), the others the dialog's own.
    dunmoray::CDockPanelManCtrl* DockPanels() const { return m_dock.get(); }
    dunmoray::CExplorerViewCtrl* Explorer() const { return m_explorer.get(); }
    CViewSplitter* Splitter() const { return m_splitter; }
    dunmoray::CDockSolutionTreeCtrl* Tree() const;
    dunmoray::CNewScreenSolution& NewSolutionDialog() { return *m_newSolution; }
    dunmoray::ProgramLayoutCreator& Layouts() { return *m_layouts; }

    // The dock panels (the tree 4096, the property panel 4097): false, and -1 for the
    // toggle, without the dock panel manager. The toggle lays the dialog out again.
    bool IsDockPanelShown(int panelId) const;
    int ToggleDockPanel(int panelId);
    // Places the dock area and the explorer view in the client area.
    void LayoutViews();

    // IEditorPrompts
    SaveChoice AskSaveChanges() override;
    std::wstring ChooseSolutionFile(bool open, const std::wstring& folder) override;
    bool AskReplaceFile(const std::wstring& path) override;
    void ShowNameRefused(const std::wstring& name) override;
    void ShowParseFailed(const std::wstring& path, const std::string& reason) override;
    void ShowCannotOpen(const std::wstring& path) override;
    void ShowSaveFailed(const std::wstring& path, const std::string& reason) override;

    // A menu command of the editor (screen menu, history menus, context menus).
    int OnEditorCommand(int id);

    // ISolutionTreeNotify
    void OnSelChanged(IProperty* object) override;
    void OnContextMenu(IProperty* object, int screenX, int screenY) override;
    void OnCopy(IProperty* object) override;
    void OnCut(IProperty* object) override;
    void OnPaste() override;
    void OnMoveUp(IProperty* object) override;
    void OnMoveDown(IProperty* object) override;
    void OnDelete(IProperty* object) override;
    int OnRename(IProperty* object, const wchar_t* label) override;

    // IExplorerNofity
    void QueryValue(dunmoray::ISelection* selection, int screenX, int screenY, int* result) override;
    intptr_t GetEditorWindow() override;
    void OnExplorerSelectionChanged(IProperty* shown, dunmoray::ISelection* selection) override;
    void OnQuickSetting(IProperty* object) override;
    void OnExplorerContextMenu(int screenX, int screenY, dunmoray::ISelection* selection) override;
    void OnObjectNameEdited(IProperty* object, const wchar_t* name) override;
    void OnCopyKey(dunmoray::ISelection* selection) override;
    void OnCutKey(dunmoray::ISelection* selection) override;
    void OnPasteKey() override;
    void OnMoveForwardKey(dunmoray::ISelection* selection) override;
    void OnMoveBackwardKey(dunmoray::ISelection* selection) override;
    void OnDeleteKey(dunmoray::ISelection* selection) override;
    int OnFileDropped(const wchar_t* path) override;
    int OpenSolutionFile(const wchar_t* path) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateViews();
    void DetachDockPanels();
    // The splitter was dragged by `distance`: the dock area keeps its new width.
    void OnSplitterMoved(int distance);
    // The clipboard and move shortcuts of the tree (explorer view not focused) and
    // of the explorer view (focused): the command is posted when the editor allows it.
    void PostShortcut(bool fromExplorer, int command);
    void PostCommand(int command);
    IEditorPrompts& Prompts();

    std::unique_ptr<LayoutEditor> m_editor;
    std::unique_ptr<EditorPromptBoxes> m_boxes;
    std::unique_ptr<dunmoray::CNewScreenSolution> m_newSolution;
    std::unique_ptr<dunmoray::ProgramLayoutCreator> m_layouts;
    std::unique_ptr<dunmoray::CDockPanelManCtrl> m_dock;
    std::unique_ptr<dunmoray::CExplorerViewCtrl> m_explorer;
    CViewSplitter* m_splitter = nullptr;  // a child of this dialog
    int m_dockWidth = kDockWidth;         // as the user last dragged it
    bool m_firstLayout = true;            // until the splitter is first dragged
    IEditorPrompts* m_prompts = nullptr;
    IProperty* m_shownProperty = nullptr;  // what the property panel was last given
    bool m_dropSetUpPosted = false;         // the dropped items' quick pages are on their way
};
