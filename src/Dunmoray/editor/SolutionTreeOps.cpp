/*
 * Reacts to selections in the tree and the explorer and creates the objects a user asks for. A
 * tree selection sets the current object, records it in the back history and sends state
 * notifications; an explorer selection drives the property view, the selected player and the
 * preview. Creation goes through NewScreen, NewProgram and NewWindow, which hand a named object to
 * EntryBuilder and return null on failure, while CreateChildObject, CreateScreensFromRects and
 * AddFilesFromList check the context first and mark the document modified. The loading flag holds
 * back selection handling while content is being replaced.
 */
#include "Dunmoray/editor/SolutionTreeOps.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/ObjectNamer.h"
#include "common/OstrelleIds.h"

#include <algorithm>

namespace {

constexpr size_t kHistoryLimit = 100;

}  // namespace

SolutionTreeOps::SolutionTreeOps(EditorContext& context)
    : m_context(context),
      m_kinds([&context](const wchar_t* key) {
          // services is looked up at each call, so texts come back empty until services are set
          // and work from then on.
          return context.services ? context.services->Text(key) : std::wstring();
      })
{
}

int SolutionTreeOps::OnTreeSelectionChanged(IProperty* object)
{
    using namespace ostrelle;
    // While loading, or when the object is already current, only the closing notifications are
    // sent.
    if (object != m_context.current && !m_context.loading) {
        if (m_context.explorer)
            m_context.explorer->ClearSelection();
        m_context.current = object;
        if (m_context.services)
            m_context.services->RefreshExplorerView();
        SelectionHistoryLists& history = m_context.history;
        if (!history.navigating) {
            history.back.push_back(object);
            // The 101st entry pushes out the oldest, which is at the front. The forward list is
            // left as it is.
            if (history.back.size() > kHistoryLimit)
                history.back.erase(history.back.begin());
            m_context.Notify({NTF_UP_STATE, NTF_BACK_STATE, NTF_FORWARD_STATE});
        }
        // The flag covers one change of selection only; the next one is recorded again.
        history.navigating = false;
    }
    m_context.Notify({NTF_PREVIEW_STATE, NTF_TREE_SELECTION_STATE, NTF_EXPLORER_SELECTION_STATE, NTF_CLIPBOARD_STATE,
                      NTF_CONTENT_STATE});
    return 0;
}

int SolutionTreeOps::OnExplorerSelectionChanged(IProperty* container, const std::vector<IProperty*>& selection)
{
    using namespace ostrelle;
    if (m_context.loading)
        return -1;
    IEditorServices* services = m_context.services;
    if (services) {
        // One selected object is shown itself; none, several or a null entry show the container
        // instead.
        if (selection.size() == 1 && selection.front()) {
            IProperty* object = selection.front();
            services->ShowProperty(object);
            if (IsItemPropertyType(object->GetType()) &&
                services->UserSetting(L"PlayParameter", L"ClickPreview") == L"true")
                services->PreviewItem(object);
        } else {
            services->ShowProperty(container);
        }
    }
    if (m_context.players && container) {
        // Stays null when the container is none of the three, for example the solution, and then
        // the selected player is cleared.
        IPlayerMgr* player = nullptr;
        if (const ScreenEntry* screen = ScreenEntryOf(container))
            player = screen->player;
        else if (const ProgramEntry* program = ProgramEntryOf(container))
            player = program->player;
        else if (const WindowEntry* window = WindowEntryOf(container)) {
            container->SetSelected(true);
            player = window->player;
        }
        m_context.players->SetSelectedPlayer(player);
    }
    // Unless something is playing, a preview survives only a single selection inside a programme
    // window. Selecting a second item there stops it, and so does moving to a screen.
    const bool keepPreview = container && container->GetType() == PROPERTY_PROGRAM_WINDOW && selection.size() == 1;
    if (!m_context.playing && m_context.preview && !keepPreview) {
        if (services)
            services->StopPreview();
        m_context.preview = nullptr;
    }
    m_context.Notify({NTF_PREVIEW_STATE, NTF_TREE_SELECTION_STATE, NTF_EXPLORER_SELECTION_STATE, NTF_CLIPBOARD_STATE,
                      NTF_CONTENT_STATE});
    return 0;
}

int SolutionTreeOps::OnQuickSetting(IProperty* object)
{
    if (!object)
        return 0;
    const int type = object->GetType();
    // Relies on the type constants from screen to programme window being consecutive, with no
    // other type between them.
    if (type >= PROPERTY_SCREEN && type <= PROPERTY_PROGRAM_WINDOW) {
        if (m_context.tree)
            m_context.tree->Select(object);
    } else if (IsItemPropertyType(type) && m_context.services) {
        m_context.services->RunQuickSetting(object);
    }
    return 0;
}

// Needs both the solution and services, which the callers test beforehand; only the tree may be
// missing here.
void SolutionTreeOps::ScreensChanged()
{
    m_context.solution->SetScreenCount(static_cast<int>(m_context.screens.size()));
    if (m_context.tree)
        m_context.tree->UpdateItemText(m_context.solution.get());
    m_context.services->ShowProperty(m_context.solution.get());
}

// Without an area the screen keeps the size and position it was constructed with. With one, the
// edges become a size: left 1920 and right 3200 give x 1920 and width 1280. Callers follow a
// success with ScreensChanged.
ScreenEntry* SolutionTreeOps::NewScreen(const std::wstring& name, const RECT* area)
{
    auto screen = std::make_unique<CScreenPropertyImpl>();
    if (area) {
        screen->SetXPos(area->left);
        screen->SetYPos(area->top);
        screen->SetWidth(area->right - area->left);
        screen->SetHeight(area->bottom - area->top);
    }
    screen->SetName(name.c_str());
    ScreenEntry* entry = EntryBuilder(m_context).AddScreen(std::move(screen));
    if (!entry)
        m_context.Trace(4, "create screen failed !!!");
    return entry;
}

ProgramEntry* SolutionTreeOps::NewProgram(ScreenEntry& screen)
{
    if (!screen.player) {
        m_context.Trace(4, "IPlayerMgr pointer failed");
        return nullptr;
    }
    auto program = std::make_unique<CProgramPropertyImpl>();
    program->SetName(ObjectNamer(m_context).NextProgramName(screen).c_str());
    ProgramEntry* entry = EntryBuilder(m_context).AddProgram(screen, std::move(program));
    if (!entry)
        m_context.Trace(4, "add program fail!");
    return entry;
}

WindowEntry* SolutionTreeOps::NewWindow(ProgramEntry& program, const IScreenProperty* clampTo)
{
    if (!program.player) {
        m_context.Trace(4, "IPlayerMgr pointer failed");
        return nullptr;
    }
    auto window = std::make_unique<CProgramWndPropertyImpl>();
    window->SetName(ObjectNamer(m_context).NextWindowName(program).c_str());
    // The window can only shrink here: a width of 400 becomes 320 on a screen 320 wide and stays
    // 400 on one of 1920.
    if (clampTo) {
        window->SetWidth(std::min(window->GetWidth(), clampTo->GetWidth()));
        window->SetHeight(std::min(window->GetHeight(), clampTo->GetHeight()));
    }
    WindowEntry* entry = EntryBuilder(m_context).AddWindow(program, std::move(window));
    if (!entry) {
        m_context.Trace(4, "new memory failed!");
        return nullptr;
    }
    // The programme's player is selected, not the new window's.
    if (m_context.players)
        m_context.players->SetSelectedPlayer(program.player);
    m_context.services->RefreshPlayerOrder();
    return entry;
}

int SolutionTreeOps::CreateChildObject()
{
    if (!m_context.solution || !m_context.tree || !m_context.services)
        return -1;
    IProperty* selection = m_context.tree->GetSelected();
    if (!selection)
        return -1;
    m_context.current = selection;
    switch (selection->GetType()) {
    case PROPERTY_SOLUTION:
        if (selection != m_context.solution.get() || !NewScreen(ObjectNamer(m_context).NextScreenName(), nullptr))
            return -1;
        ScreensChanged();
        break;
    case PROPERTY_SCREEN: {
        ScreenEntry* screen = ScreenEntryOf(selection);
        if (!screen || !NewProgram(*screen))
            return -1;
        break;
    }
    case PROPERTY_PROGRAM: {
        ProgramEntry* program = ProgramEntryOf(selection);
        IProperty* parent = m_context.tree->GetSelectedParent();
        // If the parent is no screen, the window is made without a size limit.
        const ScreenEntry* screen = ScreenEntryOf(parent);
        if (!program || !NewWindow(*program, screen ? screen->object.get() : nullptr))
            return -1;
        break;
    }
    case PROPERTY_PROGRAM_WINDOW:
        // Files are chosen from a menu, so nothing has been created yet and the return skips the
        // modified mark.
        m_context.services->ShowAddFileMenu();
        return 0;
    default:
        return -1;
    }
    m_context.services->RefreshExplorerView();
    m_context.MarkModified();
    m_context.Notify({ostrelle::NTF_PLAY_STATE});
    return 0;
}

int SolutionTreeOps::CreateScreensFromRects(const std::vector<RECT>& rectangles)
{
    if (!m_context.solution || !m_context.tree || !m_context.services)
        return -1;
    if (m_context.tree->GetSelected() != m_context.solution.get())
        m_context.solution->SetSelected(true);
    // current takes what the tree has selected now, after the solution was asked to select itself.
    m_context.current = m_context.tree->GetSelected();
    if (rectangles.empty())
        return 0;
    for (const RECT& area : rectangles) {
        if (!NewScreen(ObjectNamer(m_context).NextScreenName(), &area))
            return -1;
        // Inside the loop, so that the count and the tree text are right after each screen even if
        // a later one fails.
        ScreensChanged();
    }
    m_context.MarkModified();
    m_context.services->RefreshExplorerView();
    return 0;
}

int SolutionTreeOps::ApplyScreenPositions(const std::vector<POINT>& points)
{
    // points[i] belongs to screens[i], so a list of another length is refused before anything
    // moves.
    if (!m_context.solution || !m_context.tree || points.size() != m_context.screens.size() ||
        m_context.playing || m_context.loading)
        return -1;
    // Asks the screen (and through it the editor and the screen player) to take
    // one coordinate; puts the old value back when the answer is a refusal.
    auto apply = [this](CScreenPropertyImpl& screen, int value, int (CScreenPropertyImpl::*get)() const,
                        int (CScreenPropertyImpl::*set)(int), int detail) {
        const int old = (screen.*get)();
        if (old == value)
            return;
        (screen.*set)(value);
        PropertyChangeInfo info;
        info.notification = NOTIFY_PROPERTY_CHANGED;
        info.detail = detail;
        // A non-zero answer is a refusal. X and Y are asked separately: a screen at (0, 0) sent to
        // (100, 50) whose X is refused ends at (0, 50), and the method still returns 0.
        if (screen.OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)) != 0)
            (screen.*set)(old);
        else if (m_context.services)
            m_context.services->UpdateProperty(&screen, 1);
    };
    for (size_t i = 0; i < points.size(); ++i) {
        CScreenPropertyImpl& screen = *m_context.screens[i]->object;
        apply(screen, points[i].x, &CScreenPropertyImpl::GetXPos, &CScreenPropertyImpl::SetXPos, CHANGE_X);
        apply(screen, points[i].y, &CScreenPropertyImpl::GetYPos, &CScreenPropertyImpl::SetYPos, CHANGE_Y);
    }
    return 0;
}

ProgramEntry* SolutionTreeOps::EnsureDefaultStructure()
{
    if (m_context.screens.empty())
        return nullptr;
    ScreenEntry& screen = *m_context.screens.front();
    ProgramEntry* program = screen.programs.empty() ? NewProgram(screen) : screen.programs.front().get();
    if (!program)
        return nullptr;
    // Only the first programme is looked at, and a result other than null has at least one window.
    if (program->windows.empty() && !NewWindow(*program, screen.object.get()))
        return nullptr;
    return program;
}

int SolutionTreeOps::AddFilesFromList(const std::vector<std::wstring>& paths)
{
    if (!m_context.solution || !m_context.tree || !m_context.services || m_context.screens.empty())
        return -1;
    m_context.tree->Select(m_context.screens.front()->object.get());
    const ScreenEntry& first = *m_context.screens.front();
    // Taken before EnsureDefaultStructure, which may create the missing parts; afterwards there is
    // no telling whether they were there.
    const bool hadWindow = !first.programs.empty() && !first.programs.front()->windows.empty();
    ProgramEntry* program = EnsureDefaultStructure();
    if (!hadWindow && program)
        m_context.MarkModified();  // the programme or window made for the files
    if (!program || program->windows.empty())
        return -1;
    m_context.tree->Select(program->windows.back()->object.get());
    ItemAdder adder(m_context);
    for (const std::wstring& path : paths) {
        const int kind = m_kinds.KindOf(path);
        // Paths with a negative kind are skipped without failing the call: three paths, one of
        // them unknown, make two AddItem calls and return 0.
        if (kind >= 0)
            adder.AddItem(path.c_str(), kind);
    }
    return 0;
}
