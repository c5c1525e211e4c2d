/*
 * Adapts the shared image button strip to the host's toolbar interface, which works with window
 * handles and plain rectangles. Create must come before the strip counts as visible, and an owner
 * needs its group before it can add buttons.
 */
#include "Vesperon/ui/LargeScreenToolbar.h"

#include "common/SupportHelpers.h"
#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

namespace vesperon {
namespace {

// The panel's ids (1025 and up) are passed on as they are; the first group is served.
constexpr ImageButtonToolbar::Config kLargeScreenToolbar{
    .commandBase = 0, .firstX = 5, .layoutCurrentGroup = false, .highlightButtons = false, .buttonTop = 2};

}  // namespace

LargeScreenToolbar::LargeScreenToolbar(QWidget* parent)
    : ImageButtonToolbar(QString::fromStdWString(GetModuleFolder(L"Vesperon")), kLargeScreenToolbar, parent)
{
    // An explicitly hidden child is not shown along with its parent, so the strip stays out of
    // sight until Create.
    hide();
}

int LargeScreenToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    setParent(platform::ToWidget(parent));
    m_created = true;
    setGeometry(x, y, cx, cy);
    // Qt hides a widget when setParent is called, so it has to be shown again afterwards.
    show();
    return 0;
}

int LargeScreenToolbar::Move(int x, int y, int cx, int cy, bool)
{
    setGeometry(x, y, cx, cy);
    return 0;
}

int LargeScreenToolbar::Hide()
{
    hide();
    return 0;
}

bool LargeScreenToolbar::IsVisible() { return m_created && isVisible(); }

void LargeScreenToolbar::AddButtonGroup(const void* owner, Handler handler)
{
    // A second call for the same owner is ignored and the first handler stays in force.
    if (!HasButtonGroup(owner))
        ImageButtonToolbar::AddButtonGroup(owner, std::move(handler));
}

bool LargeScreenToolbar::AddButton(const void* owner, int command, const QString& image, const QString& tip)
{
    if (!HasButtonGroup(owner))
        return false;
    ImageButtonToolbar::AddButtonGroup(owner, nullptr);  // chooses the owner's group; its handler stays
    if (!ImageButtonToolbar::AddButton(command, image, tip, true, true))
        return false;
    CreateButtons();
    return true;
}

CGdipButton* LargeScreenToolbar::Button(int command) const { return qobject_cast<CGdipButton*>(AnyButton(command)); }

}  // namespace vesperon
