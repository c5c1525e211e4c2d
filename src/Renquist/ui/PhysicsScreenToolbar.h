#pragma once
// The toolbar the design tool shows above the physical-screen document: the
// designers' shared image button strip, made in the frame's window when the frame
// creates the toolbar, with the panel's buttons in a row at x = 5 + 33 k, 28 x 28,
// each click handed to the panel as its command id and the keys given back to the
// main window, over "toolbar_background.bmp" of the module folder, its rows as high
// as the strip stretched over the strip's width.

#include "common/design/IDesignUIPlugin.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class ImageButtonToolbar;
class QWidget;

namespace renquist {

class PhysicsScreenToolbar final : public DesignToolbar {
public:
    using CommandHandler = std::function<void(int command)>;

    PhysicsScreenToolbar();
    ~PhysicsScreenToolbar();
    PhysicsScreenToolbar(const PhysicsScreenToolbar&) = delete;
    PhysicsScreenToolbar& operator=(const PhysicsScreenToolbar&) = delete;

    // False when the id is already there. `image` is a file name in the plug-in's
    // module folder.
    bool AddButton(const QString& tooltip, int command, const QString& image);
    void SetCommandHandler(CommandHandler handler) { m_handler = std::move(handler); }
    QWidget* Window() const;

    // IToobarInterface
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    bool IsVisible() override;

private:
    struct Entry {
        int command = 0;
        QString image;
        QString tooltip;
    };
    void AddToWindow(const Entry& entry);

    std::vector<Entry> m_entries;
    // A child of the frame's window, which may destroy it first.
    QPointer<ImageButtonToolbar> m_window;
    CommandHandler m_handler;
};

}  // namespace renquist
