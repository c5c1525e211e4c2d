/*
 * Fits the shared image button toolbar to the toolbar interface of the design frame. Create
 * attaches the strip to the frame's window, makes the buttons, places them through Move and shows
 * the strip; Move and Hide then serve the frame's later calls.
 */
#include "Caltrin/ui/BoxDesignToolbarDlg.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

namespace caltrin {
namespace {

ImageButtonToolbar::Config BoxToolbarConfig()
{
    ImageButtonToolbar::Config c;
    c.commandBase = 0x20000;
    c.firstX = 5;
    c.layoutCurrentGroup = false;
    c.focusMainWindow = false;
    return c;
}

}  // namespace

BoxDesignToolbarDlg::BoxDesignToolbarDlg()
    : ImageButtonToolbar(QString::fromStdWString(GetModuleFolder(L"Caltrin")), BoxToolbarConfig())
{
}

BoxDesignToolbarDlg::~BoxDesignToolbarDlg() = default;

int BoxDesignToolbarDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    // A strip already on show is left alone: a second call neither moves it nor makes its buttons
    // again.
    if (parentWidget() && isVisible())
        return 0;
    // Qt hides a widget when its parent changes, so the show() below is needed even for a strip
    // that was visible before.
    if (parentWidget() != platform::ToWidget(parent))
        setParent(platform::ToWidget(parent));
    CreateButtons();
    Move(x, y, cx, cy, true);
    show();
    return 0;
}

int BoxDesignToolbarDlg::Move(int x, int y, int cx, int cy, bool)
{
    setGeometry(x, y, cx, cy);
    // The frame may place its toolbar before its window is shown, when no resize
    // event comes: the buttons follow the new size at once all the same.
    if (!isVisible())
        Layout();
    return 0;
}

// The answer is the state before the call: 1 if the strip was visible, else 0.
int BoxDesignToolbarDlg::Hide()
{
    const bool was = isVisible();
    hide();
    return was ? 1 : 0;
}

bool BoxDesignToolbarDlg::IsVisible() { return parentWidget() && isVisible(); }

bool BoxDesignToolbarDlg::AddButton(const wchar_t* tooltip, int commandId, const wchar_t* imageFile, bool enabled)
{
    // Null texts become empty strings here, because fromWCharArray would read through a null
    // pointer.
    return ImageButtonToolbar::AddButton(commandId, QString::fromWCharArray(imageFile ? imageFile : L""),
                                         tooltip ? QString::fromWCharArray(tooltip) : QString(), enabled, true);
}

}  // namespace caltrin
