#pragma once
// The toolbar the design tool shows above the physical-screen document: the
// panel's buttons in a row at x = 5 + 33 k, 28 x 28, each click handed to the panel
// as its command id, over "toolbar_background.bmp" of the module folder.

#include "common/design/IDesignUIPlugin.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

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

    static constexpr int kButtonSize = 28;
    static constexpr int kButtonStep = 33;

private:
    struct Entry {
        int command = 0;
        QString imagePath;
        QString tooltip;
        QAbstractButton* button = nullptr;
    };
    void CreateButtons();
    void Layout();

    std::vector<Entry> m_entries;
    // A child of the frame's window, which may destroy it first.
    QPointer<QWidget> m_window;
    CommandHandler m_handler;
};

}  // namespace renquist
