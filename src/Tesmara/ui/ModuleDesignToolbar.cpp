/*
 * Group buttons live in the base class, page buttons in m_pages, and the two take separate paths:
 * a group button's command reaches its owner through the base's handler, a page button calls its
 * own handler directly. The base adds to whichever group is selected, so the adding methods switch
 * the selection for a moment and then put m_active back. Page buttons are placed again on every
 * resize.
 */
#include "Tesmara/ui/ModuleDesignToolbar.h"

#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

namespace tesmara {
namespace {

constexpr ImageButtonToolbar::Config kModuleToolbar{.commandBase = 65536,
                                                   .firstX = 5,
                                                   .layoutCurrentGroup = true,
                                                   .serveCurrentGroup = true,
                                                   .backgroundPicture = false};

}  // namespace

ModuleDesignToolbar::ModuleDesignToolbar(QWidget* parent) : ImageButtonToolbar(QString(), kModuleToolbar, parent)
{
    setObjectName(QStringLiteral("ModuleDesignToolbar"));
    setFixedHeight(34);
}

ModuleDesignToolbar::~ModuleDesignToolbar() = default;

// A key that already has a group keeps its first handler; the second call changes nothing.
void ModuleDesignToolbar::AddButtonGroup(const void* key, Handler handler)
{
    if (HasButtonGroup(key))
        return;
    // Adapts the void Handler to the base's int-returning one. An empty handler is allowed and
    // swallows the command.
    ImageButtonToolbar::AddButtonGroup(key, [handler = std::move(handler)](int command) {
        if (handler)
            handler(command);
        return 0;
    });
    SelectButtonGroup(m_active);  // a new group is not the active one
}

// The key's group has to be selected before the base can add to it, and both ways out select
// m_active again. An unknown key returns false and adds nothing.
bool ModuleDesignToolbar::AddButton(const void* key, int command, const QString& image, const QString& tooltip)
{
    if (!SelectButtonGroup(key)) {
        SelectButtonGroup(m_active);
        return false;
    }
    ImageButtonToolbar::AddButton(command, image, tooltip, true, true);
    CreateButtons();
    // Only buttons without a name get one here, so page buttons and earlier ones keep theirs.
    // Command 65537 becomes "ToolbarButton65537".
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->objectName().isEmpty())
            button->setObjectName(QStringLiteral("ToolbarButton%1").arg(button->property("commandId").toInt()));
    SelectButtonGroup(m_active);
    return true;
}

void ModuleDesignToolbar::AddPageButton(int command, const QString& image, const QString& tooltip, Handler handler)
{
    auto* button = new CGdipButton(this);
    button->setObjectName(QStringLiteral("ToolbarButton%1").arg(command));
    button->LoadNormalImage(image);
    button->SetButtonType(CGdipButton::HighlightType);
    button->SetToolTipText(tooltip);
    button->resize(kButton, kButton);
    // Each page button keeps its own handler.
    connect(button, &QAbstractButton::clicked, this, [handler, command] { handler(command); });
    m_pages.emplace_back(command, button);
    LayOutPages();
}

// An unknown key leaves m_active and the shown group as they were.
bool ModuleDesignToolbar::SetActiveGroup(const void* key)
{
    if (!HasButtonGroup(key))
        return false;
    m_active = key;
    SelectButtonGroup(key);
    return true;
}

CGdipButton* ModuleDesignToolbar::Button(int command) const
{
    if (QAbstractButton* button = ImageButtonToolbar::Button(command))
        return qobject_cast<CGdipButton*>(button);
    for (const auto& [id, button] : m_pages)
        if (id == command)
            return button;
    return nullptr;
}

// Looks only at the base's buttons, not at m_pages, so page buttons are not clicked from here.
void ModuleDesignToolbar::Click(int command)
{
    // A disabled button sends nothing.
    if (QAbstractButton* button = ImageButtonToolbar::Button(command); button && button->isEnabled())
        ImageButtonToolbar::Click(command);
}

void ModuleDesignToolbar::LayOutPages()
{
    const int y = (height() - kButton) / 2;
    int right = width() - 5 - kButton;
    // Placed from the right end backwards, so the buttons read left to right in the order they
    // were added. With 28-pixel buttons, a step of 33 and a width of 800, the last sits at x = 767
    // and the one before it at 734.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it, right -= kStep) {
        it->second->setGeometry(right, y, kButton, kButton);
        it->second->show();
    }
}

int ModuleDesignToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    QWidget* parentWidget = platform::ToWidget(parent);
    // setParent() hides the widget, so a new parent always leads on to show(). A bar already
    // visible under this parent keeps its geometry.
    if (this->parentWidget() != parentWidget)
        setParent(parentWidget);
    else if (isVisible())
        return 0;
    setGeometry(x, y, cx, cy);
    show();
    Layout();
    LayOutPages();
    return 0;
}

int ModuleDesignToolbar::Move(int x, int y, int cx, int cy, bool)
{
    setGeometry(x, y, cx, cy);
    return 0;
}

int ModuleDesignToolbar::Hide()
{
    // Read before hide(), as the result tells whether the bar was visible until now.
    const bool was = isVisible();
    hide();
    return was ? 1 : 0;
}

void ModuleDesignToolbar::resizeEvent(QResizeEvent* event)
{
    ImageButtonToolbar::resizeEvent(event);
    LayOutPages();
}

}  // namespace tesmara
