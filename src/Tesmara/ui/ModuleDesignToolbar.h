#pragma once
// The module designer's toolbar in the design tool's frame: the designers' shared
// image button strip with the module's configuration. Each page of the panel owns a
// group of image buttons; only the active group is shown, from the left, 28 x 28
// pixels every 33 pixels, and a click on an enabled button goes to the group's owner
// as its command id. The page buttons (socket, layout, background) stand at the right
// end always. The strip is plain grey.
//
// Commands of the groups: the socket page's twelve signals 65537-65548 and "clear"
// 65549; the layout page's switch to the background 65568.

#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ImageButtonToolbar.h"

#include <QString>

#include <functional>
#include <vector>

class CGdipButton;

namespace tesmara {

class ModuleDesignToolbar final : public ImageButtonToolbar, public DesignToolbar {
    Q_OBJECT
public:
    using Handler = std::function<void(int command)>;

    explicit ModuleDesignToolbar(QWidget* parent = nullptr);
    ~ModuleDesignToolbar() override;

    // A group of buttons owned by `key`; commands go to `handler`.
    void AddButtonGroup(const void* key, Handler handler);
    // `image` is the picture's whole path.
    bool AddButton(const void* key, int command, const QString& image, const QString& tooltip);
    // The buttons at the right end, shown with every group.
    void AddPageButton(int command, const QString& image, const QString& tooltip, Handler handler);
    bool SetActiveGroup(const void* key);
    // Only in the active group; false for an id it does not hold.
    using ImageButtonToolbar::EnableButton;
    // The button of a command in the active group or the page buttons (null when none).
    CGdipButton* Button(int command) const;
    void Click(int command);

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override { return isVisible(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutPages();

    std::vector<std::pair<int, CGdipButton*>> m_pages;
    const void* m_active = nullptr;
};

}  // namespace tesmara
