#pragma once
// What the box design panel asks of the user: the new box, file paths, the modules
// to add, the automatic grid and the HUB plug, with the questions and messages of
// every designer. The panel asks through this interface, so tests answer in its
// place.

#include "Caltrin/model/NewBoxSettings.h"
#include "common/widgets/UserPrompts.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace caltrin {

// Automatic placement: a grid of one module type.
struct GridRequest {
    std::wstring modulePath;
    int columns = 0;
    int rows = 0;
    int mode = 0;  // 0, 1: a chain per row; 2, 3: a chain per column
    bool autoConnect = true;
    size_t maxRows = 0;  // set by the asker: one row per HUB plug
};

struct NewBoxRequest {
    std::wstring boxName;
    std::wstring hubFile;  // may be empty: a box without HUB plugs
    // The new-box page's whole result: board, lock, display values and HUB sockets.
    std::optional<NewBoxParameters> page;
};

// The box designer's own dialogs, beside the questions and messages every designer
// asks through UserPrompts.
class BoxDesignPrompts : public UserPrompts {
public:
    // The stand-in of the new-box page: the box name and its HUB file; false on cancel.
    virtual bool AskNewBox(NewBoxRequest& request) = 0;
    // Empty on cancel.
    virtual std::wstring AskOpenPath() = 0;
    virtual std::wstring AskSavePath(const std::wstring& proposedName) = 0;
    virtual std::wstring AskModulePath() = 0;
    // The modules to add, in order (the module library page); by default the one
    // file of AskModulePath.
    virtual std::vector<std::wstring> AskModulePaths()
    {
        std::wstring path = AskModulePath();
        return path.empty() ? std::vector<std::wstring>() : std::vector<std::wstring>{std::move(path)};
    }
    virtual bool AskGrid(GridRequest& request) = 0;
    // The HUB plug for the selected module from (plug number, in use) pairs: a free
    // plug's number, 255 to release the module's plug, -1 on cancel.
    virtual int AskHubPlug(const std::vector<std::pair<int, bool>>& plugs, bool moduleHasPlug) = 0;
    // True when the HUB plug is chosen in the canvas's plug popup instead of
    // AskHubPlug (the real dialogs; a scripted user answers AskHubPlug).
    virtual bool UsesPlugPopup() const { return false; }
};

// Asks with Qt's standard dialogs over `parent`.
class NewBoxDesignDlg;

class DialogPrompts final : public DialogPromptsOf<BoxDesignPrompts> {
public:
    explicit DialogPrompts(QWidget* parent);
    ~DialogPrompts() override;
    bool AskNewBox(NewBoxRequest& request) override;
    std::wstring AskOpenPath() override;
    std::wstring AskSavePath(const std::wstring& proposedName) override;
    std::wstring AskModulePath() override;
    std::vector<std::wstring> AskModulePaths() override;
    bool AskGrid(GridRequest& request) override;
    int AskHubPlug(const std::vector<std::pair<int, bool>>& plugs, bool moduleHasPlug) override;
    bool UsesPlugPopup() const override { return true; }

private:
    QWidget* m_parent;
    // The new-box page is made once and shown again for every new box.
    std::unique_ptr<NewBoxDesignDlg> m_newBox;
};

}  // namespace caltrin
