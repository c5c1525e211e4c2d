#pragma once
// The module designer's toolbar in the design tool's frame. Each page of the panel
// owns a group of image buttons; only the active group is shown, from the left, 28 x
// 28 pixels every 33 pixels, and a click goes to the group's owner as its command
// id. The page buttons (socket, layout, background) stand at the right end always.
//
// Commands of the groups: the socket page's twelve signals 65537-65548 and "clear"
// 65549; the layout page's switch to the background 65568.

#include "common/design/IDesignUIPlugin.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CGdipButton;

namespace tesmara {

class ModuleDesignToolbar final : public QWidget, public DesignToolbar {
    Q_OBJECT
public:
    static constexpr int kButton = 28;
    static constexpr int kStep = 33;
    using Handler = std::function<void(int command)>;

    explicit ModuleDesignToolbar(QWidget* parent = nullptr);
    ~ModuleDesignToolbar() override;

    // A group of buttons owned by `key`; commands go to `handler`.
    void AddButtonGroup(const void* key, Handler handler);
    bool AddButton(const void* key, int command, const QString& image, const QString& tooltip);
    // The buttons at the right end, shown with every group.
    void AddPageButton(int command, const QString& image, const QString& tooltip, Handler handler);
    bool SetActiveGroup(const void* key);
    // Only in the active group; false for an id it does not hold.
    bool EnableButton(int command, bool enable);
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
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        int command = 0;
        QString image;
        QString tooltip;
        bool enabled = true;
        CGdipButton* button = nullptr;
    };
    struct Group {
        const void* key = nullptr;
        Handler handler;
        std::vector<Entry> entries;
    };
    CGdipButton* MakeButton(const Entry& entry);
    void LayOut();
    Group* Find(const void* key);

    std::vector<Group> m_groups;
    Group m_pages;
    const void* m_active = nullptr;
};

}  // namespace tesmara
