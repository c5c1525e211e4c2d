#pragma once
// The hub designer's toolbar, served to the design tool's frame: the designers'
// shared image button strip with the hub's configuration (ids as they are, the first
// button at 5, the first owner's group laid out, shown and served: a click sends the
// command to that owner). An owner that goes away takes its buttons with it.

#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ImageButtonToolbar.h"

#include <QString>

#include <functional>

class QWidget;

namespace garrowen {

class CHubDesignToolbarDlg final : public ImageButtonToolbar, public DesignToolbar {
public:
    // `moduleFolder`: where the button pictures and "toolbar_background.bmp" lie
    // (Modules/Garrowen/ below the program folder when empty).
    explicit CHubDesignToolbarDlg(QString moduleFolder = {});
    ~CHubDesignToolbarDlg() override;

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

    bool RegisterToolbarOwner(QWidget* owner, CommandHandler handler);
    bool AddToolbarButton(const QString& tooltip, int command, const QString& imageFile);

    // What a click on a button does.
    int Command(int command) { return Click(command); }

private:
    bool m_created = false;
};

}  // namespace garrowen
