/*
 * Each Add method follows the same steps one level further down: check the inputs, point the
 * object's owner at a new entry, have the parent's player make the player, then move the object
 * into the entry and the entry into the parent's list. The steps that can be refused come first,
 * so an early return leaves the lists and the tree as they were. Parents must therefore be entered
 * before their children.
 */
#include "Dunmoray/editor/EntryBuilder.h"

ScreenEntry* EntryBuilder::AddScreen(std::unique_ptr<CScreenPropertyImpl> screen)
{
    if (!screen || !m_context.players)
        return nullptr;
    auto entry = std::make_unique<ScreenEntry>();
    // Set before the player is made, so a lookup from the object during creation already finds the
    // entry, though its player and object are still null.
    screen->SetOwner(entry.get());
    entry->player = m_context.players->CreateScreenPlayer(screen.get());
    if (!entry->player)
        return nullptr;
    entry->player->SetZOrder(0);
    entry->object = std::move(screen);
    // Taken before the move empties `entry`; it stays valid because the list owns a pointer to the
    // entry, not the entry itself.
    ScreenEntry* added = entry.get();
    m_context.screens.push_back(std::move(entry));
    if (m_context.tree)
        m_context.tree->AppendChild(m_context.solution.get(), added->object.get());
    return added;
}

ProgramEntry* EntryBuilder::AddProgram(ScreenEntry& screen, std::unique_ptr<CProgramPropertyImpl> program)
{
    if (!program || !screen.player)
        return nullptr;
    auto entry = std::make_unique<ProgramEntry>();
    program->SetOwner(entry.get());
    entry->player = screen.player->CreateProgram(program.get());
    if (!entry->player)
        return nullptr;
    entry->object = std::move(program);
    // EntryRemover needs this link to destroy the player and to unlink the entry.
    entry->screen = &screen;
    ProgramEntry* added = entry.get();
    screen.programs.push_back(std::move(entry));
    if (m_context.tree)
        m_context.tree->AppendChild(screen.object.get(), added->object.get());
    return added;
}

WindowEntry* EntryBuilder::AddWindow(ProgramEntry& program, std::unique_ptr<CProgramWndPropertyImpl> window)
{
    if (!window || !program.player)
        return nullptr;
    auto entry = std::make_unique<WindowEntry>();
    window->SetOwner(entry.get());
    entry->player = program.player->CreateProgramWindow(window.get());
    if (!entry->player)
        return nullptr;
    entry->player->HidePlayerWindow();
    entry->object = std::move(window);
    entry->program = &program;
    WindowEntry* added = entry.get();
    program.windows.push_back(std::move(entry));
    if (m_context.tree)
        m_context.tree->AppendChild(program.object.get(), added->object.get());
    return added;
}

ItemEntry* EntryBuilder::AddItem(WindowEntry& window, std::unique_ptr<IProperty> item)
{
    // The parameter is a plain IProperty, so the kind is checked at run time; the other methods
    // get theirs from the parameter type.
    if (!item || !IsItemPropertyType(item->GetType()) || !window.player)
        return nullptr;
    auto entry = std::make_unique<ItemEntry>();
    item->SetOwner(entry.get());
    entry->player = window.player->CreateItem(item.get());
    if (!entry->player)
        return nullptr;
    entry->object = std::move(item);
    entry->window = &window;
    ItemEntry* added = entry.get();
    window.items.push_back(std::move(entry));
    return added;
}
