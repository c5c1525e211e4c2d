#pragma once
// The main editor dialog: the child window of the editor's panel that shows the
// solution editor, owns the editor (LayoutEditor) and answers its services (the
// main frame's notifications, menus, the player windows' order, traces, language
// texts) and its questions (message boxes and the solution file dialog).

#include "Dunmoray/editor/LayoutEditor.h"

#include <QWidget>

#include <memory>

class CLayoutMainDlg final : public QWidget,
                             public IEditorServices,
                             public IEditorPrompts,
                             public INewSolutionDialog {
public:
    // The editor asks the host for the player service and the settings.
    explicit CLayoutMainDlg(QWidget* parent);
    ~CLayoutMainDlg() override;

    LayoutEditor& Editor() { return *m_editor; }
    // Answers the editor's questions in place of the message boxes and file
    // dialogs (null: the dialog's own); for programs that run without an operator.
    void SetPrompts(IEditorPrompts* prompts) { m_prompts = prompts; }

    // IEditorServices
    void NotifyFrame(int code) override;
    void ShowProperty(IProperty* object) override;
    void UpdateProperty(IProperty* object, int what) override;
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

    // INewSolutionDialog: a default solution ("IDS_LAYOUT_UNNAME_PLAY" in
    // "VELMORA/Projects" below the documents folder); the dialog with its own
    // fields belongs to the editor's face.
    bool Run(NewSolutionFields& fields) override { return PrepareDefault(fields); }
    bool PrepareDefault(NewSolutionFields& fields) override;

    // IEditorPrompts
    SaveChoice AskSaveChanges() override;
    std::wstring ChooseSolutionFile(bool open) override;
    void ShowParseFailed() override;
    void ShowCannotOpen(const std::wstring& path) override;

    // A menu command of the editor (screen menu, history menus).
    int OnEditorCommand(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<LayoutEditor> m_editor;
    IEditorPrompts* m_prompts = nullptr;
};
