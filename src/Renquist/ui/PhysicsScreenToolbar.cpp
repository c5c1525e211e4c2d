/*
 * Keeps the button list apart from the widget that draws it, so buttons can be added before or
 * after the frame creates the strip. Create builds the strip from the list when there is none,
 * including after the frame's window destroyed it, and otherwise places and shows the one it has.
 * Clicks pass through one callback to the handler set at that moment.
 */
#include "Renquist/ui/PhysicsScreenToolbar.h"

#include "common/SupportHelpers.h"
#include "common/widgets/ImageButtonToolbar.h"
#include "platform/WindowHandle.h"

#include <QWidget>

#include <algorithm>

namespace renquist {
namespace {

// The panel's ids (1025 and up) are passed on as they are; the keys go back to the
// main window, not to the button pressed.
constexpr ImageButtonToolbar::Config kPhysicsToolbar{
    .commandBase = 0, .firstX = 5, .focusMainWindow = true, .stretchBackground = true};

}  // namespace

PhysicsScreenToolbar::PhysicsScreenToolbar() = default;
// Deleting null does nothing, which covers a strip already destroyed with its parent.
PhysicsScreenToolbar::~PhysicsScreenToolbar() { delete m_window.data(); }

bool PhysicsScreenToolbar::AddButton(const QString& tooltip, int command, const QString& image)
{
    if (std::any_of(m_entries.begin(), m_entries.end(), [command](const Entry& e) { return e.command == command; }))
        return false;
    m_entries.push_back({command, image, tooltip});
    if (m_window) {
        AddToWindow(m_entries.back());
        // A hidden strip needs no layout here, because Create calls CreateButtons before showing
        // it.
        if (m_window->isVisible())
            m_window->CreateButtons();
    }
    return true;
}

void PhysicsScreenToolbar::AddToWindow(const Entry& entry)
{
    m_window->AddButton(entry.command, entry.image, entry.tooltip, true, true);
}

QWidget* PhysicsScreenToolbar::Window() const { return m_window.data(); }

int PhysicsScreenToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    // A strip already on screen keeps its geometry; Move is what changes it.
    if (m_window && m_window->isVisible())
        return 0;
    if (!m_window) {
        m_window = new ImageButtonToolbar(QString::fromStdWString(GetModuleFolder(L"Renquist")), kPhysicsToolbar,
                                          parentWidget);
        m_window->AddButtonGroup(this, [this](int command) {
            if (m_handler)
                m_handler(command);
            return 0;
        });
        for (const Entry& entry : m_entries)
            AddToWindow(entry);
    }
    m_window->setGeometry(x, y, cx, cy);
    m_window->CreateButtons();
    m_window->show();
    return 0;
}

int PhysicsScreenToolbar::Move(int x, int y, int cx, int cy, bool)
{
    if (m_window)
        m_window->setGeometry(x, y, cx, cy);
    return 0;
}

int PhysicsScreenToolbar::Hide()
{
    if (m_window)
        m_window->hide();
    return 0;
}

bool PhysicsScreenToolbar::IsVisible() { return m_window && m_window->isVisible(); }

}  // namespace renquist
