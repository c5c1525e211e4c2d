/*
 * Takes entries out of the solution from the leaves upwards. Each Delete method first empties its
 * own child list through the method one level down, then has Forget clear the editor's references,
 * destroys the player, removes the tree node where there is one, and unlinks the entry last. That
 * order matters because unlinking frees the object that the earlier steps still use.
 */
#include "Dunmoray/editor/EntryRemover.h"

#include "common/content/ISlideShowPlayInterface.h"
#include "common/property/IOfficeProperty.h"

#include <algorithm>

namespace {

template <typename Entry>
void Unlink(std::vector<std::unique_ptr<Entry>>& list, const Entry& entry)
{
    // Compares addresses and reads nothing from `entry`, which is freed while the list is being
    // erased.
    std::erase_if(list, [&entry](const std::unique_ptr<Entry>& held) { return held.get() == &entry; });
}

bool IsPresentation(const IProperty* item)
{
    const auto* office = item && item->GetType() == PROPERTY_OFFICE ? dynamic_cast<const IOfficeProperty*>(item)
                                                                      : nullptr;
    return office && office->GetDocumentType() == OFFICE_POWERPOINT;
}

}  // namespace

void EntryRemover::Forget(const IProperty* object)
{
    // Must run while the object is alive, since the property panel is handed the pointer to let go
    // of it.
    m_context.history.Remove(object);
    m_context.clipboard.ForgetObject(object);
    if (m_context.current == object)
        m_context.current = nullptr;
    if (m_context.services)
        m_context.services->ForgetProperty(const_cast<IProperty*>(object));
}

void EntryRemover::DeleteItem(ItemEntry& item)
{
    IProperty* object = item.object.get();
    // Cleared before the player is destroyed, so the context does not keep a dead handle.
    if (item.player && item.player == m_context.preview)
        m_context.preview = nullptr;
    if (IsPresentation(object) && m_context.services) {
        if (ISlideShowPlayInterface* slides = m_context.services->SlideShow()) {
            slides->ClosePresentation(object);
            slides->RemovePresentation(object);
            slides->Release();
        }
    }
    Forget(object);
    // Copied out because `item` is gone after Unlink; callers must not use their reference
    // afterwards either.
    WindowEntry* window = item.window;
    if (window && window->player && item.player)
        window->player->DestroyItem(item.player);
    if (window)
        Unlink(window->items, item);  // frees the object and the entry
}

void EntryRemover::DeleteWindow(WindowEntry& window)
{
    // Ends because each call unlinks the front item through its `window` link, so the next one
    // moves to the front.
    while (!window.items.empty())
        DeleteItem(*window.items.front());
    Forget(window.object.get());
    ProgramEntry* program = window.program;
    if (program && program->player && window.player)
        program->player->DestroyProgramWindow(window.player);
    // The tree finds nodes through the object's id, so the node has to go before the object is
    // freed.
    if (m_context.tree)
        m_context.tree->RemoveObject(window.object.get());
    if (program)
        Unlink(program->windows, window);
}

void EntryRemover::DeleteProgram(ProgramEntry& program)
{
    while (!program.windows.empty())
        DeleteWindow(*program.windows.front());
    Forget(program.object.get());
    ScreenEntry* screen = program.screen;
    if (screen && screen->player && program.player)
        screen->player->DestroyProgram(program.player);
    if (m_context.tree)
        m_context.tree->RemoveObject(program.object.get());
    if (screen)
        Unlink(screen->programs, program);
}

void EntryRemover::DeleteScreen(ScreenEntry& screen)
{
    while (!screen.programs.empty())
        DeleteProgram(*screen.programs.front());
    Forget(screen.object.get());
    // A screen has no parent entry, so the player service that made its player destroys it.
    if (m_context.players && screen.player)
        m_context.players->DestroyScreenPlayer(screen.player);
    if (m_context.tree)
        m_context.tree->RemoveObject(screen.object.get());
    screen.notificationLayer.reset();
    Unlink(m_context.screens, screen);
}
