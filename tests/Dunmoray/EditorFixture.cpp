/*
 * Wires an editor to fakes and grows its solution with the editor's own commands, so tests work on
 * a model built the way an operator builds one. Each creating helper selects the parent in the
 * tree, runs the command, and reads the new object back from the end of the parent's list in the
 * context. The pointers returned belong to the context's entries, so callers only borrow them. A
 * create that fails is recorded without stopping the test.
 */
#include "EditorFixture.h"

EditorFixture::EditorFixture()
{
    services.texts = {
        {L"IDS_LAYOUT_SCREENNAME", L"LED Screen"},
        {L"IDS_LAYOUT_PROGRAMNAME", L"Program"},
        {L"IDS_LAYOUT_PROGRAMWNDNAME", L"Program window"},
        {L"IDS_LAYOUT_TXT_NAME", L"Text Resources"},
        {L"IDS_LAYOUT_INPUT_NAME", L"Video Input"},
        {L"IDS_LAYOUT_SINGLETXT_NAME", L"Single-line text resource"},
        {L"IDS_LAYOUT_EXPLOREVIEW_TYPE12", L"Date time"},
        {L"IDS_LAYOUT_EXPLOREVIEW_TYPE13", L"Timer"},
        {L"IDS_LAYOUT_FILTYER_PIC", L"Picture files(*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|"},
        {L"IDS_LAYOUT_FILTYER_TXT", L"Text files(*.txt;*.rtf)|*.txt;*.rtf|"},
        {L"IDS_LAYOUT_FILTYER_FLASH", L"Flash files(*.swf)|*.swf|"},
        {L"IDS_LAYOUT_FILTYER_MEDIA", L"Media files(*.flv;*.mp4;*.avi;*.gif;*.wmv)|*.flv;*.mp4;*.avi;*.gif;*.wmv|"},
        {L"IDS_LAYOUT_FILTYER_OFFICE",
         L"Office files(*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx)|*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx|"},
    };
    // The services and the context hold plain pointers to members of this fixture, which is why
    // the header declares the fakes and the context ahead of the ops that use them.
    services.slideShow = &slides;
    services.tempFolder = environment.Folder() / "temp";
    context.tree = &tree;
    context.explorer = &explorer;
    context.players = &players;
    context.services = &services;
    context.solution = std::make_unique<CSolutionPropertyImpl>();
    solution = context.solution.get();
    solution->SetName(L"Show");
    context.documentState = DOCUMENT_NEW;
    // Set before the solution goes into the tree, so selections from here on reach the editor's
    // handler.
    tree.onSelect = [this](IProperty* object) { ops.OnTreeSelectionChanged(object); };
    tree.AppendToSelected(solution);
}

CScreenPropertyImpl* EditorFixture::NewScreen()
{
    tree.Select(solution);
    // Tells a new screen from an older one: if creation fails with one screen present, 1 > 1 is
    // false and the result is null.
    const size_t before = context.screens.size();
    EXPECT_EQ(ops.CreateChildObject(), 0);
    return context.screens.size() > before ? context.screens.back()->object.get() : nullptr;
}

CProgramPropertyImpl* EditorFixture::NewProgram(IProperty* screen)
{
    tree.Select(screen);
    EXPECT_EQ(ops.CreateChildObject(), 0);
    ScreenEntry* entry = ScreenEntryOf(screen);
    return entry && !entry->programs.empty() ? entry->programs.back()->object.get() : nullptr;
}

CProgramWndPropertyImpl* EditorFixture::NewWindow(IProperty* program)
{
    tree.Select(program);
    EXPECT_EQ(ops.CreateChildObject(), 0);
    ProgramEntry* entry = ProgramEntryOf(program);
    return entry && !entry->windows.empty() ? entry->windows.back()->object.get() : nullptr;
}

IProperty* EditorFixture::NewItem(IProperty* window, const wchar_t* path, int kind)
{
    tree.Select(window);
    WindowEntry* entry = WindowEntryOf(window);
    // AddItem stands first, so it is tried even for a window without an entry; back() is reached
    // only after a successful add.
    if (!ItemAdder(context).AddItem(path, kind) || !entry)
        return nullptr;
    return entry->items.back()->object.get();
}

CProgramWndPropertyImpl* EditorFixture::NewWindowOnNewScreen()
{
    return NewWindow(NewProgram(NewScreen()));
}

std::vector<IProperty*> EditorFixture::Children(IProperty* container) const
{
    // The solution is matched by pointer and other containers by their entry, so an item or an
    // unknown object gives an empty list.
    std::vector<IProperty*> children;
    if (container == solution)
        for (const auto& screen : context.screens)
            children.push_back(screen->object.get());
    if (const ScreenEntry* screen = ScreenEntryOf(container))
        for (const auto& program : screen->programs)
            children.push_back(program->object.get());
    if (const ProgramEntry* program = ProgramEntryOf(container))
        for (const auto& window : program->windows)
            children.push_back(window->object.get());
    if (const WindowEntry* window = WindowEntryOf(container))
        for (const auto& item : window->items)
            children.push_back(item->object.get());
    return children;
}

void EditorFixture::FocusExplorer(IProperty* container, std::vector<IProperty*> selected)
{
    tree.Select(container);
    explorer.focused = true;
    // Shown after the tree selection, so this list and selection are the last ones the explorer
    // receives.
    explorer.Show(Children(container), std::move(selected));
}

std::vector<std::wstring> EditorFixture::Names(const std::vector<IProperty*>& objects)
{
    std::vector<std::wstring> names;
    for (const IProperty* object : objects)
        names.emplace_back(object ? object->GetName() : L"(null)");
    return names;
}

std::vector<int> EditorFixture::TakeNotifications()
{
    std::vector<int> taken;
    // The swap empties the stored list, so a second call in a row returns nothing.
    taken.swap(services.notifications);
    return taken;
}
