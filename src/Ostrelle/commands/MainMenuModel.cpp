/*
 * Holds the main menu as plain data: drop-downs with entries, each with an id, a text key, a text
 * and its enabled and checked marks. The constructor lays out the entries, BuildTexts fills in
 * their texts, and PrepareDropDown sets the marks of one drop-down from the editor's present
 * state. Entries are mostly reached by id through FindMutable, but drop-downs and the recent-files
 * entry are reached by position, so their order matters.
 */
#include "Ostrelle/commands/MainMenuModel.h"

#include "Ostrelle/commands/LayoutEditor.h"

namespace ostrelle {

namespace {

MenuEntry Item(int id, const wchar_t* key) { return MenuEntry{id, key, {}, true, false, {}, false}; }
// A separator is an entry with id 0, which BuildTexts and FindMutable rely on to pass it over.
MenuEntry Separator() { return MenuEntry{}; }

}  // namespace

CMainMenuModel::CMainMenuModel()
{
    // The order of the drop-downs has to match the menu:: positions, because BuildTexts and
    // PrepareDropDown index this list with them. The recent-files entry is also found by position,
    // not by id: it stands at index 8 of the File list, separators counted, so an entry put in
    // before it shifts it away from kRecentFilesPosition.
    m_dropDowns = {
        {L"IDS_OSTREL_MENU_FILE", {},
         {Item(ID_FILE_AUTOCREATE, L"IDS_OSTREL_MENU_AUTOCREATE"), Item(ID_FILE_NEW, L"IDS_OSTREL_MENU_CREATE"),
          Item(ID_FILE_OPEN, L"IDS_OSTREL_MENU_OPEN"), Item(ID_FILE_SAVE, L"IDS_OSTREL_MENU_SAVE"),
          Item(ID_FILE_SAVEAS, L"IDS_OSTREL_MENU_SAVEAS"), Separator(),
          Item(ID_FILE_CLOSESOLUTION, L"IDS_OSTREL_MENU_CLOSEPROGRESS"), Separator(),
          Item(ID_FILE_RECENT, L"IDS_OSTREL_MENU_CURRENTROGRESSES"), Separator(),
          Item(ID_FILE_EXIT, L"IDS_OSTREL_MENU_CLOSE")}},
        {L"IDS_OSTREL_MENU_VIEW", {},
         {Item(ID_VIEW_PROPERTY, L"IDS_OSTREL_MENU_PROPERTY"), Item(ID_VIEW_EXPLORER, L"IDS_OSTREL_MENU_PROGECT")}},
        {L"IDS_OSTREL_MENU_EDIT", {},
         {Item(ID_EDIT_CUT, L"IDS_OSTREL_MENU_CUT"), Item(ID_EDIT_COPY, L"IDS_OSTREL_MENU_COPY"),
          Item(ID_EDIT_PASTE, L"IDS_OSTREL_MENU_PASTE"), Item(ID_EDIT_DELETE, L"IDS_OSTREL_MENU_DEL"), Separator(),
          Item(ID_EDIT_SELECTALL, L"IDS_OSTREL_MENU_ALL"), Separator(),
          Item(ID_EDIT_FORWARD, L"IDS_OSTREL_MENU_FORWARD"), Item(ID_EDIT_BACKWARD, L"IDS_OSTREL_MENU_BACKWARD")}},
        {L"IDS_OSTREL_MENU_ITEM", {}, {Item(ID_ITEM_ADD, L"IDS_OSTREL_MENU_ADD")}},
        {L"IDS_OSTREL_MENU_CONTROL", {},
         {Item(ID_CONTROL_PLAY, L"IDS_OSTREL_MENU_PLAY"), Item(ID_CONTROL_PAUSE, L"IDS_OSTREL_MENU_PAUSE"),
          Item(ID_CONTROL_STOP, L"IDS_OSTREL_MENU_STOP"), Item(ID_CONTROL_PREVIEW, L"IDS_OSTREL_MENU_PREVIEW"),
          Item(ID_CONTROL_BACKGROUND, L"IDS_OSTREL_MENU_BACKGROUNDDIAPLAY"), Separator(),
          Item(ID_CONTROL_NOTIFY, L"IDS_OSTREL_MENU_NOTIFYMANAGER")}},
        {L"IDS_OSTREL_MENU_TOOL", {},
         {Item(ID_TOOL_UPDATEWND, L"IDS_OSTREL_MENU_UPDATEWND"), Item(ID_TOOL_CHECKTOOL, L"IDS_OSTREL_MENU_CHECKTOOL"),
          Item(ID_TOOL_TESTTOOL, L"IDS_OSTREL_MENU_TESTTOOL"), Item(ID_TOOL_BRIGHTNESS, L"IDS_OSTREL_MENU_ADJUSTBRIGHT"),
          Item(ID_TOOL_CHECKSETTING, L"IDS_OSTREL_MENU_CHECKSETTING"), Item(ID_TOOL_SCREEN, L"IDS_OSTREL_MENU_SCREEN"),
          Item(ID_TOOL_SCREENPOSITION, L"IDS_OSTREL_MENU_SCREENPOSITION"),
          Item(ID_TOOL_SCREENDRIVER, L"IDS_OSTREL_MENU_SCREENDRIVER"),
          Item(ID_TOOL_BROKENLINE, L"IDS_OSTREL_MENU_BREAKLINESETTING"),
          Item(ID_TOOL_PLAYSETTING, L"IDS_OSTREL_MENU_PLAYSETTING"),
          Item(ID_TOOL_HARDWARE, L"IDS_OSTREL_MENU_SOFTWARESETTING"), Item(ID_TOOL_ADVANCED, L"IDS_OSTREL_MENU_HIGHSETTING")}},
        {L"IDS_OSTREL_MENU_HELPITEM", {},
         {Item(ID_HELP_HELP, L"IDS_OSTREL_MENU_HELP"), Item(ID_HELP_ABOUT, L"IDS_OSTREL_MENU_ABOUT")}},
    };
    // Nothing plays yet: Pause and Stop come with the first Play.
    Enable(ID_CONTROL_PAUSE, false);
    Enable(ID_CONTROL_STOP, false);
}

void CMainMenuModel::BuildTexts(const std::function<std::wstring(const std::wstring& key)>& text)
{
    // Kept because SetBackgroundPlayText has to look up a text later, when the entry changes its
    // key.
    m_text = text;
    for (MenuDropDown& dropDown : m_dropDowns) {
        dropDown.text = text(dropDown.key);
        // Texts are looked up anew from the keys, so a text given through SetText is replaced
        // here. Submenu entries are left alone, as they show file paths and have no key.
        for (MenuEntry& entry : dropDown.entries)
            if (entry.id != 0)
                entry.text = text(entry.key);
    }
    auto& tool = m_dropDowns[menu::kTool].entries;
    // The entry leaves the list for good, and the ones after it move up by one. On a second call
    // nothing matches, so texts can be built repeatedly.
    std::erase_if(tool, [](const MenuEntry& entry) { return entry.id == ID_TOOL_CHECKTOOL; });
}

// Searches the entries and their submenus and returns the first match, or null. The pointer leads
// into the lists themselves, so it must not be kept across a change to them, such as
// PrepareDropDown refilling the recent files.
MenuEntry* CMainMenuModel::FindMutable(int id)
{
    for (MenuDropDown& dropDown : m_dropDowns)
        for (MenuEntry& entry : dropDown.entries) {
            if (entry.id == id && id != 0)
                return &entry;
            for (MenuEntry& sub : entry.submenu)
                if (sub.id == id)
                    return &sub;
        }
    return nullptr;
}

// The cast only shares the search; FindMutable itself changes nothing, and the result is const
// again.
const MenuEntry* CMainMenuModel::Find(int id) const { return const_cast<CMainMenuModel*>(this)->FindMutable(id); }

bool CMainMenuModel::IsEnabled(int id) const
{
    const MenuEntry* entry = Find(id);
    // An id that is not in the menu counts as disabled.
    return entry && entry->enabled;
}

bool CMainMenuModel::IsChecked(int id) const
{
    const MenuEntry* entry = Find(id);
    return entry && entry->checked;
}

void CMainMenuModel::Enable(int id, bool enabled)
{
    // An unknown id is ignored, so callers may name entries that the menu no longer has.
    if (MenuEntry* entry = FindMutable(id))
        entry->enabled = enabled;
}

void CMainMenuModel::Check(int id, bool checked)
{
    if (MenuEntry* entry = FindMutable(id))
        entry->checked = checked;
}

void CMainMenuModel::SetText(int id, const std::wstring& text)
{
    if (MenuEntry* entry = FindMutable(id))
        entry->text = text;
}

void CMainMenuModel::SetBackgroundPlayText(bool background)
{
    // The entry names the mode that a click would switch to: while playing in the background it
    // offers the foreground.
    const wchar_t* key = background ? L"IDS_OSTREL_MENU_FOREGROUNDDIAPLAY" : L"IDS_OSTREL_MENU_BACKGROUNDDIAPLAY";
    if (MenuEntry* entry = FindMutable(ID_CONTROL_BACKGROUND)) {
        // The new key is stored too, so that a later BuildTexts keeps the text that fits the
        // current mode.
        entry->key = key;
        entry->text = m_text ? m_text(key) : std::wstring();
    }
}

// Brings one drop-down up to date, in three stages: the recent files, which need no editor; then
// the playing state, which mainly greys entries and returns; then the idle state, where the
// layout's visibility and the editor's answers decide. Entries not named for a position keep the
// marks they had.
void CMainMenuModel::PrepareDropDown(int position, const MenuContext& context)
{
    if (position == menu::kFile) {
        // The recent files are listed even without the editor (greyed only while it plays).
        CLayoutEditor probe(context.editor);
        // The null test comes first, since IsPlaying goes straight to the pointer.
        const bool playing = context.editor && probe.IsPlaying();
        MenuEntry& recent = m_dropDowns[menu::kFile].entries[menu::kRecentFilesPosition];
        recent.isSubmenu = true;
        // Emptied before refilling, or each opening of the menu would add the same files again.
        recent.submenu.clear();
        int id = menu::kFirstRecentFile;
        for (const std::wstring& path : context.recentFiles) {
            // Ids run upwards from kFirstRecentFile, so the third path gets kFirstRecentFile + 2.
            // The limit keeps them inside the range of kMaxRecentFiles ids.
            if (id >= menu::kFirstRecentFile + menu::kMaxRecentFiles)
                break;
            recent.submenu.push_back(MenuEntry{id++, {}, path, !playing, false, {}, false});
        }
    }
    if (!context.editor)
        return;
    CLayoutEditor editor(context.editor);
    const bool layout = context.showLayout;
    const auto grey = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            Enable(id, false);
    };
    if (editor.IsPlaying()) {
        switch (position) {
        case menu::kFile:
            grey({ID_FILE_NEW, ID_FILE_AUTOCREATE, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVEAS, ID_FILE_CLOSESOLUTION});
            break;
        case menu::kView:
            Enable(ID_VIEW_EXPLORER, false);
            // The check mark goes as well, whatever the editor says about the explorer; the idle
            // branch below sets it again from IsExplorerShown.
            Check(ID_VIEW_EXPLORER, false);
            break;
        case menu::kEdit:
            grey({ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_EDIT_FORWARD, ID_EDIT_BACKWARD});
            break;
        case menu::kItem: grey({ID_ITEM_ADD}); break;
        case menu::kControl:
            SetBackgroundPlayText(editor.GetBackgroundPlay());
            Enable(ID_CONTROL_BACKGROUND, true);
            Enable(ID_CONTROL_NOTIFY, editor.GetNotificationCount() >= 1);
            break;
        case menu::kTool: grey({ID_TOOL_UPDATEWND}); break;
        default: break;
        }
        return;
    }
    switch (position) {
    case menu::kFile: {
        // Saving and closing need both a solution and a visible layout.
        const bool saveable = editor.HasSolution() && layout;
        for (int id : {ID_FILE_SAVE, ID_FILE_SAVEAS, ID_FILE_CLOSESOLUTION})
            Enable(id, saveable);
        break;
    }
    case menu::kView:
        if (!layout) {
            grey({ID_VIEW_EXPLORER, ID_VIEW_PROPERTY});
            break;
        }
        Enable(ID_VIEW_EXPLORER, true);
        Check(ID_VIEW_EXPLORER, editor.IsExplorerShown());
        Enable(ID_VIEW_PROPERTY, true);
        Check(ID_VIEW_PROPERTY, editor.IsPropertyPanelShown());
        break;
    case menu::kEdit: {
        if (!layout) {
            grey({ID_EDIT_FORWARD, ID_EDIT_BACKWARD, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_DELETE});
            break;
        }
        // Bit 1 allows forward and bit 2 backward: an answer of 2 enables only backward, and 0
        // greys both.
        const int move = editor.GetMoveState();
        Enable(ID_EDIT_FORWARD, (move & 1) != 0);
        Enable(ID_EDIT_BACKWARD, (move & 2) != 0);
        ApplyCopyState(*this, editor.GetCopyState());
        Enable(ID_EDIT_PASTE, editor.CanPaste());
        Enable(ID_EDIT_DELETE, editor.CanDelete());
        break;
    }
    case menu::kItem: Enable(ID_ITEM_ADD, layout && editor.HasSolution()); break;
    case menu::kControl:
        SetBackgroundPlayText(editor.GetBackgroundPlay());
        Enable(ID_CONTROL_NOTIFY, editor.GetNotificationCount() >= 1);
        if (layout) {
            if (editor.IsPlaying()) {
                Enable(ID_CONTROL_BACKGROUND, true);
            } else {
                // Pause and Stop are not touched while the layout is shown; only a hidden layout
                // greys them here.
                Enable(ID_CONTROL_PLAY, editor.CanPlay());
                Enable(ID_CONTROL_BACKGROUND, false);
            }
            Enable(ID_CONTROL_PREVIEW, editor.CanPreview());
        } else {
            grey({ID_CONTROL_PLAY, ID_CONTROL_PREVIEW, ID_CONTROL_STOP, ID_CONTROL_PAUSE, ID_CONTROL_BACKGROUND});
        }
        break;
    case menu::kTool:
        // Only this entry follows the layout; the others below are enabled in either case.
        Enable(ID_TOOL_UPDATEWND, layout);
        for (int id : {ID_TOOL_BRIGHTNESS, ID_TOOL_SCREEN, ID_TOOL_SCREENPOSITION, ID_TOOL_SCREENDRIVER, ID_TOOL_HARDWARE,
                       ID_TOOL_ADVANCED})
            Enable(id, true);
        break;
    default: break;
    }
}

// Turns the editor's copy state into the marks of Copy and Cut: 0 allows neither, 2 copying only,
// and 3 both.
void ApplyCopyState(CMainMenuModel& menuModel, int copyState)
{
    switch (copyState) {
    case 0:
        menuModel.Enable(ID_EDIT_COPY, false);
        menuModel.Enable(ID_EDIT_CUT, false);
        break;
    case 2:
        menuModel.Enable(ID_EDIT_COPY, true);
        menuModel.Enable(ID_EDIT_CUT, false);
        break;
    case 3:
        menuModel.Enable(ID_EDIT_COPY, true);
        menuModel.Enable(ID_EDIT_CUT, true);
        break;
    default: break;  // other values leave both
    }
}

// Reads the keys Temp1, Temp2 and so on, and stops at the first one without a value: with Temp1,
// Temp2 and Temp4 present, two paths come back. The order of the keys becomes the order in the
// menu.
std::vector<std::wstring> ReadRecentFiles(const std::function<std::optional<std::wstring>(const std::wstring& key)>& read)
{
    std::vector<std::wstring> files;
    for (int i = 1; i <= menu::kMaxRecentFiles; ++i) {
        const std::optional<std::wstring> path = read(L"Temp" + std::to_wstring(i));
        if (!path)
            break;
        files.push_back(*path);
    }
    return files;
}

}  // namespace ostrelle
