#include "Tesmara/ui/ModuleDesignToolbar.h"

#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

#include <QPainter>

namespace tesmara {

ModuleDesignToolbar::ModuleDesignToolbar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ModuleDesignToolbar"));
    setFixedHeight(34);
}

ModuleDesignToolbar::~ModuleDesignToolbar() = default;

ModuleDesignToolbar::Group* ModuleDesignToolbar::Find(const void* key)
{
    for (Group& group : m_groups)
        if (group.key == key)
            return &group;
    return nullptr;
}

void ModuleDesignToolbar::AddButtonGroup(const void* key, Handler handler)
{
    if (!Find(key))
        m_groups.push_back({key, std::move(handler), {}});
}

CGdipButton* ModuleDesignToolbar::MakeButton(const Entry& entry)
{
    auto* button = new CGdipButton(this);
    button->setObjectName(QStringLiteral("ToolbarButton%1").arg(entry.command));
    button->LoadNormalImage(entry.image);
    button->SetButtonType(CGdipButton::HighlightType);
    button->SetToolTipText(entry.tooltip);
    button->resize(kButton, kButton);
    button->hide();
    const int command = entry.command;
    connect(button, &QAbstractButton::clicked, this, [this, command] { Click(command); });
    return button;
}

bool ModuleDesignToolbar::AddButton(const void* key, int command, const QString& image, const QString& tooltip)
{
    Group* group = Find(key);
    if (!group)
        return false;
    Entry entry{command, image, tooltip, true, nullptr};
    entry.button = MakeButton(entry);
    group->entries.push_back(entry);
    LayOut();
    return true;
}

void ModuleDesignToolbar::AddPageButton(int command, const QString& image, const QString& tooltip, Handler handler)
{
    Entry entry{command, image, tooltip, true, nullptr};
    entry.button = MakeButton(entry);
    m_pages.entries.push_back(entry);
    // Each page button keeps its own handler.
    connect(entry.button, &QAbstractButton::clicked, this, [handler, command] { handler(command); });
    LayOut();
}

bool ModuleDesignToolbar::SetActiveGroup(const void* key)
{
    if (!Find(key))
        return false;
    m_active = key;
    LayOut();
    return true;
}

bool ModuleDesignToolbar::EnableButton(int command, bool enable)
{
    Group* group = Find(m_active);
    if (!group)
        return false;
    for (Entry& entry : group->entries)
        if (entry.command == command) {
            entry.enabled = enable;
            entry.button->EnableButton(enable);
            return true;
        }
    return false;
}

CGdipButton* ModuleDesignToolbar::Button(int command) const
{
    for (const Group& group : m_groups)
        if (group.key == m_active)
            for (const Entry& entry : group.entries)
                if (entry.command == command)
                    return entry.button;
    for (const Entry& entry : m_pages.entries)
        if (entry.command == command)
            return entry.button;
    return nullptr;
}

void ModuleDesignToolbar::Click(int command)
{
    Group* group = Find(m_active);
    if (!group)
        return;
    for (const Entry& entry : group->entries)
        if (entry.command == command && entry.enabled && group->handler)
            group->handler(command);
}

void ModuleDesignToolbar::LayOut()
{
    const int y = (height() - kButton) / 2;
    int x = 5;
    for (Group& group : m_groups)
        for (Entry& entry : group.entries) {
            const bool shown = group.key == m_active;
            entry.button->setVisible(shown);
            if (shown) {
                entry.button->setGeometry(x, y, kButton, kButton);
                entry.button->EnableButton(entry.enabled);
                x += kStep;
            }
        }
    int right = width() - 5 - kButton;
    for (auto it = m_pages.entries.rbegin(); it != m_pages.entries.rend(); ++it, right -= kStep) {
        it->button->setGeometry(right, y, kButton, kButton);
        it->button->show();
    }
    update();
}

int ModuleDesignToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    QWidget* parentWidget = platform::ToWidget(parent);
    if (this->parentWidget() != parentWidget)
        setParent(parentWidget);
    else if (isVisible())
        return 0;
    setGeometry(x, y, cx, cy);
    show();
    LayOut();
    return 0;
}

int ModuleDesignToolbar::Move(int x, int y, int cx, int cy, bool)
{
    setGeometry(x, y, cx, cy);
    return 0;
}

int ModuleDesignToolbar::Hide()
{
    const bool was = isVisible();
    hide();
    return was ? 1 : 0;
}

void ModuleDesignToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void ModuleDesignToolbar::paintEvent(QPaintEvent*)
{
    // The strip is grey where no background picture is shipped.
    QPainter(this).fillRect(rect(), QColor(100, 100, 100));
}

}  // namespace tesmara
