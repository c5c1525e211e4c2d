#pragma once
// The player's main menu as data: its seven drop-downs with their command ids,
// language keys and enabled, greyed and checked states, the recent-files submenu of
// File, and the states each drop-down gets when it opens. The frame draws its titles
// in the caption and shows a drop-down from this model; the command handling sets
// states in it as well.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ILayoutControlInterface;

namespace ostrelle {

namespace menu {
inline constexpr int kFile = 0, kView = 1, kEdit = 2, kItem = 3, kControl = 4, kTool = 5, kHelp = 6;
inline constexpr int kRecentFilesPosition = 8;  // in File
inline constexpr int kFirstRecentFile = 5000;
inline constexpr int kMaxRecentFiles = 5;
}  // namespace menu

// Command ids of the menu.
enum MenuCommand : int {
    ID_FILE_AUTOCREATE = 32890, ID_FILE_NEW = 32855, ID_FILE_OPEN = 32856, ID_FILE_SAVE = 32857,
    ID_FILE_SAVEAS = 32805, ID_FILE_CLOSESOLUTION = 32902, ID_FILE_RECENT = 32875, ID_FILE_EXIT = 32822,
    ID_VIEW_PROPERTY = 32860, ID_VIEW_EXPLORER = 32861,
    ID_EDIT_CUT = 32808, ID_EDIT_COPY = 32809, ID_EDIT_PASTE = 32810, ID_EDIT_DELETE = 32839,
    ID_EDIT_SELECTALL = 32862, ID_EDIT_FORWARD = 32863, ID_EDIT_BACKWARD = 32864,
    ID_ITEM_ADD = 32852,
    ID_CONTROL_PLAY = 32866, ID_CONTROL_PAUSE = 32867, ID_CONTROL_STOP = 32868, ID_CONTROL_PREVIEW = 32869,
    ID_CONTROL_BACKGROUND = 32911, ID_CONTROL_NOTIFY = 32914,
    ID_TOOL_UPDATEWND = 32891, ID_TOOL_CHECKTOOL = 32898, ID_TOOL_TESTTOOL = 32897, ID_TOOL_BRIGHTNESS = 32880,
    ID_TOOL_CHECKSETTING = 32904, ID_TOOL_SCREEN = 32882, ID_TOOL_SCREENPOSITION = 32887,
    ID_TOOL_SCREENDRIVER = 32889, ID_TOOL_BROKENLINE = 32915, ID_TOOL_PLAYSETTING = 32878,
    ID_TOOL_HARDWARE = 32829, ID_TOOL_ADVANCED = 32888,
    ID_HELP_HELP = 32870, ID_HELP_ABOUT = 32900,
};

struct MenuEntry {
    int id = 0;             // 0 for a separator
    std::wstring key;       // language key of the text
    std::wstring text;
    bool enabled = true;
    bool checked = false;
    std::vector<MenuEntry> submenu;  // the recent files of File
    bool isSubmenu = false;
};

struct MenuDropDown {
    std::wstring key;
    std::wstring text;
    std::vector<MenuEntry> entries;
};

// What a drop-down's states are computed from when it opens.
struct MenuContext {
    ILayoutControlInterface* editor = nullptr;  // null: the states stay as they were
    bool showLayout = false;
    std::vector<std::wstring> recentFiles;      // CurrentProject/Temp1.. as read
};

class CMainMenuModel {
public:
    CMainMenuModel();

    // Puts in the language texts (once, when the window is created) and removes the
    // correction tool, whose command stays for its other senders.
    void BuildTexts(const std::function<std::wstring(const std::wstring& key)>& text);

    const std::vector<MenuDropDown>& DropDowns() const { return m_dropDowns; }
    const MenuDropDown& DropDown(int position) const { return m_dropDowns.at(static_cast<size_t>(position)); }

    // Null when the id is not in the menu.
    const MenuEntry* Find(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    void Enable(int id, bool enabled);
    void Check(int id, bool checked);
    void SetText(int id, const std::wstring& text);

    // The states of the drop-down at `position` as it opens.
    void PrepareDropDown(int position, const MenuContext& context);

    // Texts of the background-play command (foreground while the editor plays in the background).
    void SetBackgroundPlayText(bool background);

private:
    MenuEntry* FindMutable(int id);

    std::vector<MenuDropDown> m_dropDowns;
    std::function<std::wstring(const std::wstring&)> m_text;
};

// Copy and cut after the editor's copy state: 0 neither, 2 copy only, 3 both; any
// other value leaves them as they are.
void ApplyCopyState(CMainMenuModel& menuModel, int copyState);

// The recent solution files of the user settings: CurrentProject/Temp1 to Temp5, up to
// the first key that cannot be read.
std::vector<std::wstring> ReadRecentFiles(const std::function<std::optional<std::wstring>(const std::wstring& key)>& read);

}  // namespace ostrelle
