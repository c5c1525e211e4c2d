#pragma once
// What the editor's operations need of the editor dialog and the services around
// it: notifications to the main frame, the property panel, the explorer view's
// refill, the stacking of the player windows, menus, traces, language texts, the
// slide-show service and the temporary folder.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class IProperty;
class ISlideShowPlayInterface;

// One entry of a pop-up menu: command id and text.
using EditorMenuEntry = std::pair<int, std::wstring>;

// An entry of a context menu: a command (id and text), a sub-menu (id 0, text and
// entries) or a separator (id 0, no text, no entries). `key` is the language key
// the text came from.
struct EditorMenuItem {
    int id = 0;
    std::wstring key;
    std::wstring text;
    bool enabled = true;
    std::vector<EditorMenuItem> submenu;

    bool IsSeparator() const { return id == 0 && key.empty(); }
};

class IEditorServices {
public:
    // Sends the notification to the application's main plug-in, both parameters 0.
    virtual void NotifyFrame(int code) = 0;
    // Shows the object in the property panel.
    virtual void ShowProperty(IProperty* object) = 0;
    // Tells the property panel that the shown object changed (`what` as the panel
    // takes it).
    virtual void UpdateProperty(IProperty* object, int what) = 0;
    // The object is about to be deleted: the property panel lets go of it.
    virtual void ForgetProperty(IProperty*) {}
    // Shows the property panel in the dock area and brings it to the front.
    virtual void ShowPropertyPanel() {}
    // Fills the explorer view again with the children of the current object.
    virtual void RefreshExplorerView() = 0;
    // Puts the player windows back in their stacking order.
    virtual void RefreshPlayerOrder() = 0;
    // Shows the add-file menu of a programme window at the cursor.
    virtual void ShowAddFileMenu() = 0;
    // Tracks a pop-up menu at (x, y); the choice reaches the editor as a command.
    virtual void ShowMenu(const std::vector<EditorMenuEntry>& entries, int x, int y) = 0;
    // Tracks a context menu at (x, y) with the right button; the choice reaches the
    // editor as a command.
    virtual void ShowContextMenu(const std::vector<EditorMenuItem>& menu, int x, int y) = 0;
    // Traces a failure of the editor (level 1 to 4).
    virtual void Trace(int level, const std::string& text) = 0;
    // The editor module's language text of the key.
    virtual std::wstring Text(const wchar_t* key) = 0;
    // The slide-show service, or null; the caller releases it.
    virtual ISlideShowPlayInterface* SlideShow() = 0;
    // Hands an item to the quick-setting service and runs the quick-setting
    // plug-in; nothing when the service is missing.
    virtual void RunQuickSetting(IProperty* item) = 0;
    // Lets the operator choose files to open (several at once); `filter` is a
    // filter text ending in "||". The chosen paths in the dialog's order; none when
    // cancelled.
    virtual std::vector<std::wstring> ChooseFiles(const std::wstring& filter) = 0;
    // A value of the user settings; empty when missing.
    virtual std::wstring UserSetting(const wchar_t* section, const wchar_t* key) = 0;
    // Starts the preview of an item; stops the running preview.
    virtual void PreviewItem(IProperty* item) = 0;
    virtual void StopPreview() = 0;
    // The folder that caches document pages: the user's "temp/" (platform/UserFiles.h).
    virtual std::filesystem::path TempFolder() = 0;

protected:
    ~IEditorServices() = default;
};
