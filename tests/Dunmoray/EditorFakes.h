#pragma once
// What the editor-operation tests run against: a tree model that keeps real parent
// and child nodes, an explorer view with rows, selection and focus, the editor
// dialog's services recording what they were told, a slide-show service recording
// its calls, and a player engine whose four player levels keep their children in
// order, can be made to refuse a creation and log every destruction.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/model/SolutionContent.h"
#include "common/content/ISlideShowPlayInterface.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FakeTree final : public ISolutionTreeMgr {
public:
    // Called by Select, as the tree panel calls the editor back.
    std::function<void(IProperty*)> onSelect;

    bool InsertAfter(IProperty* parent, IProperty* after, IProperty* object) override;
    bool AppendChild(IProperty* parent, IProperty* object) override;
    bool AppendToSelected(IProperty* object) override;
    bool RemoveObject(IProperty* object) override;
    void UpdateItemText(IProperty* object) override { ++labelUpdates[object]; }
    IProperty* GetSelected() override { return m_selected; }
    IProperty* GetSelectedParent() override { return ParentOf(m_selected); }
    void Select(IProperty* object) override;
    IProperty* GetNextSibling(IProperty* object) override { return Sibling(object, 1); }
    IProperty* GetPreviousSibling(IProperty* object) override { return Sibling(object, -1); }
    void Clear() override;

    bool Has(const IProperty* object) const { return m_nodes.count(object) != 0; }
    IProperty* ParentOf(const IProperty* object) const;
    std::vector<IProperty*> ChildrenOf(const IProperty* object) const;
    // The names of the object's children, in tree order.
    std::vector<std::wstring> ChildNames(const IProperty* object) const;
    std::map<const IProperty*, int> labelUpdates;

private:
    struct Node {
        IProperty* parent = nullptr;
        std::vector<IProperty*> children;
    };
    IProperty* Sibling(IProperty* object, int step) const;
    bool Insert(IProperty* parent, IProperty* object, size_t position);

    std::map<const IProperty*, Node> m_nodes;
    std::vector<IProperty*> m_roots;
    IProperty* m_selected = nullptr;
    int m_nextId = 1;
};

class FakeExplorer final : public IEditorExplorer {
public:
    bool focused = false;
    std::vector<IProperty*> rows;
    int finishRefills = 0;
    int redraws = 0;

    // Shows these rows and selects some of them (in this order), marking them.
    void Show(std::vector<IProperty*> shown, std::vector<IProperty*> selected = {});

    bool HasFocus() const override { return focused; }
    std::vector<IProperty*> SelectedObjects() const override { return m_selection; }
    void ClearSelection() override;
    void RemoveRow(IProperty* object) override;
    void ClearRows() override;
    void ForgetObjects() override { ClearRows(); }
    void FinishRefill() override { ++finishRefills; }
    bool IsFirstRow(IProperty* object) const override { return !rows.empty() && rows.front() == object; }
    bool IsLastRow(IProperty* object) const override { return !rows.empty() && rows.back() == object; }
    void Redraw() override { ++redraws; }

private:
    std::vector<IProperty*> m_selection;
};

class FakeSlideShow final : public ISlideShowPlayInterface {
public:
    std::vector<std::pair<std::string, IProperty*>> calls;
    int releases = 0;

    int GetStatus() override { return 0; }
    int Release() override { ++releases; return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Open(IProperty* item) override { return Log("Open", item); }
    int RemovePresentation(IProperty* item) override { return Log("RemovePresentation", item); }
    int ClearPresentations() override { return Log("ClearPresentations", nullptr); }
    int PreparePresentations() override { return 0; }
    int Play(IProperty*) override { return 0; }
    int RePlay(IProperty*) override { return 0; }
    int Pause(IProperty*, bool) override { return 0; }
    int GetState(IProperty*) override { return 0; }
    bool IsPlaying(IProperty*) override { return false; }
    int Stop(IProperty*) override { return 0; }
    int ClosePresentation(IProperty* item) override { return Log("ClosePresentation", item); }
    int CloseAllPresentations() override { return Log("CloseAllPresentations", nullptr); }
    int UpdatePlayRegion(IProperty*) override { return 0; }
    void SetTaskIconHidden(IProperty*, bool) override {}

private:
    int Log(const char* name, IProperty* item)
    {
        calls.emplace_back(name, item);
        return 0;
    }
};

class FakeServices final : public IEditorServices {
public:
    std::vector<int> notifications;
    std::vector<std::pair<int, std::string>> traces;
    std::map<std::wstring, std::wstring> texts;
    std::vector<IProperty*> shown;
    std::vector<std::pair<IProperty*, int>> updated;
    std::vector<std::vector<EditorMenuEntry>> menus;
    std::vector<std::vector<EditorMenuItem>> contextMenus;
    std::vector<IProperty*> quickSettings;
    std::map<std::wstring, std::wstring> userSettings;  // "section/key" -> value
    std::vector<IProperty*> previews;
    int previewStops = 0;
    std::vector<std::wstring> chosenFiles;  // what the file dialog answers
    std::vector<std::wstring> fileFilters;  // the filter of every file dialog shown
    int explorerRefreshes = 0;
    int playerOrderRefreshes = 0;
    int addFileMenus = 0;
    FakeSlideShow* slideShow = nullptr;
    std::filesystem::path tempFolder;

    void NotifyFrame(int code) override { notifications.push_back(code); }
    void ShowProperty(IProperty* object) override { shown.push_back(object); }
    void UpdateProperty(IProperty* object, int what) override { updated.emplace_back(object, what); }
    void RefreshExplorerView() override { ++explorerRefreshes; }
    void RefreshPlayerOrder() override { ++playerOrderRefreshes; }
    void ShowAddFileMenu() override { ++addFileMenus; }
    void ShowMenu(const std::vector<EditorMenuEntry>& entries, int, int) override { menus.push_back(entries); }
    void ShowContextMenu(const std::vector<EditorMenuItem>& menu, int, int) override { contextMenus.push_back(menu); }
    void RunQuickSetting(IProperty* item) override { quickSettings.push_back(item); }
    std::wstring UserSetting(const wchar_t* section, const wchar_t* key) override;
    std::vector<std::wstring> ChooseFiles(const std::wstring& filter) override
    {
        fileFilters.push_back(filter);
        return chosenFiles;
    }
    void PreviewItem(IProperty* item) override { previews.push_back(item); }
    void StopPreview() override { ++previewStops; }
    void Trace(int level, const std::string& text) override { traces.emplace_back(level, text); }
    std::wstring Text(const wchar_t* key) override;
    ISlideShowPlayInterface* SlideShow() override { return slideShow; }
    std::filesystem::path TempFolder() override { return tempFolder; }
};

// Everything a player of the fake engine shares: its log and the creation refusals.
struct FakeEngine {
    std::vector<std::string> log;  // "destroy <name>" for every destroyed player
    // The next creation of this kind ("screen", "program", "window", "item") fails.
    std::map<std::string, int> refuse;
    bool Refuses(const std::string& kind);
    bool throwOnReorder = false;
    // "play", "pause", "stop" and "notify <number> <wparam>" of every player, each
    // followed by the name of the object it plays.
    std::vector<std::string> calls;
    // The thread of every OnNotify of a player.
    std::vector<std::thread::id> notifyThreads;
    void Record(const std::string& call, IProperty* object);
};

template <typename Interface>
class FakePlayer : public Interface {
public:
    FakePlayer(FakeEngine& engine, IProperty* object) : m_engine(engine), m_object(object) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM) override
    {
        m_engine.notifyThreads.push_back(std::this_thread::get_id());
        m_engine.Record("notify " + std::to_string(msg) + " " + std::to_string(wparam), m_object);
        return 0;
    }
    int Play() override
    {
        m_engine.Record("play", m_object);
        return 0;
    }
    int Stop(bool) override
    {
        m_engine.Record("stop", m_object);
        return 0;
    }
    int Pause(bool) override
    {
        m_engine.Record("pause", m_object);
        return 0;
    }
    int GetState() override { return 0; }
    bool SetProperty(IProperty* object) override { m_object = object; return true; }
    IProperty* GetProperty() override { return m_object; }
    IPlayerMgr* GetParent() override { return nullptr; }
    IPlayerMgr* GetScreenPlayer() override { return nullptr; }
    HWND GetHwnd() override { return nullptr; }
    bool SetSelected(bool) override { return true; }
    bool IsSelected() override { return false; }

protected:
    FakeEngine& m_engine;
    IProperty* m_object;
};

class FakeWindowPlayer final : public FakePlayer<IVelmoraProgramWindowMgr> {
public:
    using FakePlayer::FakePlayer;
    std::vector<HPROGRAM> order;  // the item players in play order
    bool hidden = false;

    HPROGRAM CreateItem(IProperty* item) override;
    bool DestroyItem(HPROGRAM item) override;
    int ShowPlayerWindow() override { hidden = false; return 0; }
    void HidePlayerWindow() override { hidden = true; }
    int Reserved18() override { return 0; }
    void AddItemPlayer(HPROGRAM item) override;
    void ClearItemPlayers() override { order.clear(); }

private:
    std::vector<std::unique_ptr<_HPROGRAM>> m_items;
};

class FakeProgramPlayer final : public FakePlayer<IVelmoraProgramMgr> {
public:
    using FakePlayer::FakePlayer;
    std::vector<IVelmoraProgramWindowMgr*> order;

    IVelmoraProgramWindowMgr* CreateProgramWindow(IProperty* window) override;
    int DestroyProgramWindow(IVelmoraProgramWindowMgr* window) override;
    void AddProgramWindow(IVelmoraProgramWindowMgr* window) override;
    void ClearProgramWindows() override { order.clear(); }

private:
    std::vector<std::unique_ptr<FakeWindowPlayer>> m_windows;
};

class FakeScreenPlayer final : public FakePlayer<IVelmoraScreenMgr> {
public:
    using FakePlayer::FakePlayer;
    std::vector<IVelmoraProgramMgr*> order;
    int zOrder = -1;
    // The play state as a screen player keeps it, and what runs after each change
    // (a screen player reports every change to the editor).
    int state = 0;
    std::function<void()> changed;

    int Play() override { return Change(1, FakePlayer::Play()); }
    int Pause(bool flag) override { return Change(2, FakePlayer::Pause(flag)); }
    int Stop(bool release) override { return Change(0, FakePlayer::Stop(release)); }
    int GetState() override { return state; }

    int SetZOrder(int z) override { zOrder = z; return 0; }
    int CreatePlayerWindow() override { return 0; }
    IVelmoraProgramMgr* CreateProgram(IProperty* program) override;
    int DestroyProgram(IVelmoraProgramMgr* program) override;
    IVelmoraProgramMgr* AddProgram(IVelmoraProgramMgr* program) override;
    void ClearPrograms() override { order.clear(); }

private:
    int Change(int to, int result)
    {
        const bool differs = state != to;
        state = to;
        if (differs && changed)
            changed();
        return result;
    }

    std::vector<std::unique_ptr<FakeProgramPlayer>> m_programs;
};

class FakeScreenMan final : public IVelmoraScreenMan {
public:
    explicit FakeScreenMan(FakeEngine& engine) : m_engine(engine) {}
    std::vector<IVelmoraScreenMgr*> attached;
    IPlayerMgr* selected = nullptr;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    IVelmoraScreenMgr* CreateScreenPlayer(IProperty* screen) override;
    bool DestroyScreenPlayer(IVelmoraScreenMgr* player) override;
    bool SetSelectedPlayer(IPlayerMgr* player) override { selected = player; return true; }
    bool Reserved6() override { return true; }
    IPlayerMgr* GetSelectedPlayer() override { return selected; }
    void AttachScreenPlayer(IVelmoraScreenMgr* player) override;
    void ClearScreenPlayers() override { attached.clear(); }

private:
    FakeEngine& m_engine;
    std::vector<std::unique_ptr<FakeScreenPlayer>> m_players;
};

// The name of the object a player plays (for order checks).
std::wstring NameOf(IPlayerMgr* player);
std::wstring NameOf(HPROGRAM item);

// A solution's one screen with one programme and one window, the names given (the
// programme's and the window's may be left out), for the items a test puts into the
// window it answers.
SolutionWindowNode& AddOneWindowScreen(SolutionContent& content, const wchar_t* screen,
                                       const wchar_t* programme = nullptr, const wchar_t* window = nullptr);
