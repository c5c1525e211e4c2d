/*
 * Keeps the tree, the explorer's selection and the players of the editor tests in plain
 * containers, so that a test can check order and contents directly. The tree stores raw pointers
 * and owns no object; it gives an object a nonzero id on insertion and sets it back to 0 on
 * removal. Each player level owns its children in one container and lists them as raw pointers in
 * a second, the play order, which can be cleared and refilled without destroying a player. The
 * levels share one FakeEngine, which decides on refusals and takes the log.
 */
#include "EditorFakes.h"

#include <algorithm>
#include <stdexcept>

// --- tree ---

bool FakeTree::Insert(IProperty* parent, IProperty* object, size_t position)
{
    // Refuses null and an object already in the tree, so that an object has a single place.
    if (!object || m_nodes.count(object))
        return false;
    std::vector<IProperty*>* siblings = &m_roots;
    if (parent) {
        auto found = m_nodes.find(parent);
        if (found == m_nodes.end())
            return false;
        siblings = &found->second.children;
    }
    // The minimum turns SIZE_MAX into the end: with two siblings the position becomes 2.
    siblings->insert(siblings->begin() + static_cast<long>(std::min(position, siblings->size())), object);
    m_nodes[object].parent = parent;
    // Ids count up from 1 and are not handed out again, even after Clear. RemoveObject takes 0 as
    // not in the tree.
    object->SetId(m_nextId++);
    return true;
}

bool FakeTree::InsertAfter(IProperty* parent, IProperty* after, IProperty* object)
{
    const std::vector<IProperty*> siblings = parent ? ChildrenOf(parent) : m_roots;
    const auto at = std::find(siblings.begin(), siblings.end(), after);
    if (at == siblings.end())
        return false;
    // For the siblings a, b, c and after = b the index is 1, so the object goes in at 2: a, b,
    // object, c.
    return Insert(parent, object, static_cast<size_t>(at - siblings.begin()) + 1);
}

bool FakeTree::AppendChild(IProperty* parent, IProperty* object)
{
    // Insert would read a null parent as the root level, so it is refused here. AppendToSelected
    // does pass null on: with nothing selected, its object becomes a root.
    if (!parent)
        return false;
    return Insert(parent, object, SIZE_MAX);
}

bool FakeTree::AppendToSelected(IProperty* object)
{
    if (!Insert(m_selected, object, SIZE_MAX))
        return false;
    Select(object);
    return true;
}

bool FakeTree::RemoveObject(IProperty* object)
{
    auto found = m_nodes.find(object);
    if (!object || object->GetId() == 0 || found == m_nodes.end())
        return false;
    // Walks a copy, because each recursive call erases its child from the node's own vector. The
    // children go first, so a selected descendant is deselected too.
    for (IProperty* child : std::vector<IProperty*>(found->second.children))
        RemoveObject(child);
    IProperty* parent = found->second.parent;
    std::vector<IProperty*>& siblings = parent ? m_nodes[parent].children : m_roots;
    std::erase(siblings, object);
    m_nodes.erase(object);
    object->SetId(0);
    if (m_selected == object)
        m_selected = nullptr;
    return true;
}

void FakeTree::Select(IProperty* object)
{
    // Null or an unknown object leaves the selection alone and calls nobody. Otherwise m_selected
    // is set before the callback, which can then already read the new selection.
    if (!Has(object))
        return;
    m_selected = object;
    if (onSelect)
        onSelect(object);
}

void FakeTree::Clear()
{
    // The ids are written through the stored pointers, so the objects must still exist when the
    // tree is cleared.
    for (auto& [object, node] : m_nodes)
        const_cast<IProperty*>(object)->SetId(0);
    m_nodes.clear();
    m_roots.clear();
    m_selected = nullptr;
}

IProperty* FakeTree::ParentOf(const IProperty* object) const
{
    auto found = m_nodes.find(object);
    // Null stands both for a root and for an object that is not in the tree.
    return found == m_nodes.end() ? nullptr : found->second.parent;
}

std::vector<IProperty*> FakeTree::ChildrenOf(const IProperty* object) const
{
    auto found = m_nodes.find(object);
    return found == m_nodes.end() ? std::vector<IProperty*>() : found->second.children;
}

std::vector<std::wstring> FakeTree::ChildNames(const IProperty* object) const
{
    std::vector<std::wstring> names;
    for (IProperty* child : ChildrenOf(object))
        names.emplace_back(child->GetName());
    return names;
}

IProperty* FakeTree::Sibling(IProperty* object, int step) const
{
    if (!Has(object))
        return nullptr;
    IProperty* parent = ParentOf(object);
    const std::vector<IProperty*> siblings = parent ? ChildrenOf(parent) : m_roots;
    // Signed, because step -1 from the first sibling gives -1. In a, b, c a step of 1 from c gives
    // 3, and both cases answer null. The Has check above makes sure that find succeeds.
    const long at = std::find(siblings.begin(), siblings.end(), object) - siblings.begin() + step;
    return at < 0 || at >= static_cast<long>(siblings.size()) ? nullptr : siblings[static_cast<size_t>(at)];
}

// --- explorer ---

void FakeExplorer::Show(std::vector<IProperty*> shown, std::vector<IProperty*> selected)
{
    // The old marks come off before the new ones go on; the other way round, an object in both
    // selections would end up unmarked.
    ClearSelection();
    rows = std::move(shown);
    m_selection = std::move(selected);
    for (IProperty* object : m_selection)
        object->SetSelected(true);
}

void FakeExplorer::ClearSelection()
{
    for (IProperty* object : m_selection)
        object->SetSelected(false);
    m_selection.clear();
}

void FakeExplorer::RemoveRow(IProperty* object)
{
    std::erase(rows, object);
    std::erase(m_selection, object);
}

void FakeExplorer::ClearRows()
{
    // Empties the lists without touching the objects, so it also works once they are destroyed.
    // ClearSelection, in contrast, writes to each selected object.
    m_selection.clear();
    rows.clear();
}

// --- services ---

std::wstring FakeServices::Text(const wchar_t* key)
{
    auto found = texts.find(key);
    return found == texts.end() ? std::wstring() : found->second;
}

std::wstring FakeServices::UserSetting(const wchar_t* section, const wchar_t* key)
{
    auto found = userSettings.find(std::wstring(section) + L"/" + key);
    return found == userSettings.end() ? std::wstring() : found->second;
}

// --- players ---

void FakeEngine::Record(const std::string& call, IProperty* object)
{
    std::string name;
    // A character from 128 up becomes '?', and without a name the call is followed by a single
    // space.
    if (object && object->GetName())
        for (const wchar_t* c = object->GetName(); *c; ++c)
            name += static_cast<char>(*c < 128 ? *c : '?');
    calls.push_back(call + " " + name);
}

bool FakeEngine::Refuses(const std::string& kind)
{
    // The value is a countdown: refuse["window"] = 2 fails the next two window creations and lets
    // the third through.
    auto found = refuse.find(kind);
    if (found == refuse.end() || found->second == 0)
        return false;
    --found->second;
    return true;
}

HPROGRAM FakeWindowPlayer::CreateItem(IProperty* item)
{
    if (!item || m_engine.Refuses("item"))
        return nullptr;
    m_items.push_back(std::make_unique<_HPROGRAM>());
    m_items.back()->item = item;
    order.push_back(m_items.back().get());
    return m_items.back().get();
}

bool FakeWindowPlayer::DestroyItem(HPROGRAM item)
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [item](const auto& held) { return held.get() == item; });
    if (found == m_items.end())
        return false;
    // The name is read and the handle taken out of the order before m_items frees the player,
    // since item is no longer valid after that.
    const std::wstring name = NameOf(item);
    m_engine.log.push_back("destroy item " + std::string(name.begin(), name.end()));
    std::erase(order, item);
    m_items.erase(found);
    return true;
}

void FakeWindowPlayer::AddItemPlayer(HPROGRAM item)
{
    // Creates nothing: it puts an existing player back at the end of the order, as after
    // ClearItemPlayers. The throw comes first, so a failed call leaves the order as it was.
    if (m_engine.throwOnReorder)
        throw std::runtime_error("reorder");
    order.push_back(item);
}

IVelmoraProgramWindowMgr* FakeProgramPlayer::CreateProgramWindow(IProperty* window)
{
    if (m_engine.Refuses("window"))
        return nullptr;
    m_windows.push_back(std::make_unique<FakeWindowPlayer>(m_engine, window));
    order.push_back(m_windows.back().get());
    return m_windows.back().get();
}

int FakeProgramPlayer::DestroyProgramWindow(IVelmoraProgramWindowMgr* window)
{
    auto found = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto& held) { return held.get() == window; });
    if (found == m_windows.end())
        return -1;
    const std::wstring name = NameOf(window);
    m_engine.log.push_back("destroy window " + std::string(name.begin(), name.end()));
    std::erase(order, window);
    // Item players the window still holds are freed with it but not logged, so the log shows just
    // what was destroyed by its own call.
    m_windows.erase(found);
    return 0;
}

void FakeProgramPlayer::AddProgramWindow(IVelmoraProgramWindowMgr* window)
{
    if (m_engine.throwOnReorder)
        throw std::runtime_error("reorder");
    order.push_back(window);
}

IVelmoraProgramMgr* FakeScreenPlayer::CreateProgram(IProperty* program)
{
    if (m_engine.Refuses("program"))
        return nullptr;
    m_programs.push_back(std::make_unique<FakeProgramPlayer>(m_engine, program));
    order.push_back(m_programs.back().get());
    return m_programs.back().get();
}

int FakeScreenPlayer::DestroyProgram(IVelmoraProgramMgr* program)
{
    auto found = std::find_if(m_programs.begin(), m_programs.end(), [program](const auto& held) { return held.get() == program; });
    if (found == m_programs.end())
        return -1;
    const std::wstring name = NameOf(program);
    m_engine.log.push_back("destroy program " + std::string(name.begin(), name.end()));
    std::erase(order, program);
    m_programs.erase(found);
    return 0;
}

IVelmoraProgramMgr* FakeScreenPlayer::AddProgram(IVelmoraProgramMgr* program)
{
    if (m_engine.throwOnReorder)
        throw std::runtime_error("reorder");
    order.push_back(program);
    return program;
}

IVelmoraScreenMgr* FakeScreenMan::CreateScreenPlayer(IProperty* screen)
{
    if (m_engine.Refuses("screen"))
        return nullptr;
    m_players.push_back(std::make_unique<FakeScreenPlayer>(m_engine, screen));
    attached.push_back(m_players.back().get());
    return m_players.back().get();
}

bool FakeScreenMan::DestroyScreenPlayer(IVelmoraScreenMgr* player)
{
    auto found = std::find_if(m_players.begin(), m_players.end(), [player](const auto& held) { return held.get() == player; });
    if (found == m_players.end())
        return false;
    const std::wstring name = NameOf(player);
    m_engine.log.push_back("destroy screen " + std::string(name.begin(), name.end()));
    std::erase(attached, player);
    m_players.erase(found);
    return true;
}

void FakeScreenMan::AttachScreenPlayer(IVelmoraScreenMgr* player)
{
    if (m_engine.throwOnReorder)
        throw std::runtime_error("reorder");
    attached.push_back(player);
}

std::wstring NameOf(IPlayerMgr* player)
{
    // A missing player, or one without a property, reads as "?" and needs no check by the caller.
    return player && player->GetProperty() ? player->GetProperty()->GetName() : L"?";
}

std::wstring NameOf(HPROGRAM item)
{
    return item && item->item ? item->item->GetName() : L"?";
}

SolutionWindowNode& AddOneWindowScreen(SolutionContent& content, const wchar_t* screen, const wchar_t* programme,
                                       const wchar_t* window)
{
    SolutionScreenNode& screenNode = content.screens.emplace_back();
    screenNode.screen = std::make_unique<CScreenPropertyImpl>();
    screenNode.screen->SetName(screen);
    SolutionProgramNode& programNode = screenNode.programs.emplace_back();
    programNode.program = std::make_unique<CProgramPropertyImpl>();
    if (programme)
        programNode.program->SetName(programme);
    SolutionWindowNode& windowNode = programNode.windows.emplace_back();
    windowNode.window = std::make_unique<CProgramWndPropertyImpl>();
    if (window)
        windowNode.window->SetName(window);
    // The answer refers to a node inside content, so content must outlive its use.
    return windowNode;
}
