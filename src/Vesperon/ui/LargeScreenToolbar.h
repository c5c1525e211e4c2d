#pragma once
// The large-screen designer's toolbar: groups of image buttons, each group owned by
// the window its commands go to. Buttons are 28 x 28 pixels, 5 pixels from the left
// and 33 apart; only the first group is shown and passes its commands on. Behind
// them the toolbar shows "toolbar_background.bmp" of the module folder unscaled from
// its top-left corner, or plain grey (100, 100, 100) while the picture is missing.

#include "common/design/IDesignUIPlugin.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class CGdipButton;

namespace vesperon {

class LargeScreenToolbar final : public QWidget, public DesignToolbar {
    Q_OBJECT
public:
    using Handler = std::function<int(int command)>;

    explicit LargeScreenToolbar(QWidget* parent = nullptr);

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    // A group of buttons whose commands go to `handler`; `owner` keys it.
    void AddButtonGroup(const void* owner, Handler handler);
    // False when the group is unknown or the command is already there.
    bool AddButton(const void* owner, int command, const QString& image, const QString& tip);
    CGdipButton* Button(int command) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Group {
        const void* owner;
        Handler handler;
        std::vector<std::pair<int, CGdipButton*>> buttons;
    };
    std::vector<Group> m_groups;
    bool m_created = false;
    QImage m_background;
};

}  // namespace vesperon
