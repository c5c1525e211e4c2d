#include "Caltrin/ui/BoxDesignToolbarDlg.h"

#include "Caltrin/ui/ToolbarButton.h"
#include "common/widgets/CGdipButton.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace caltrin {

BoxDesignToolbarDlg::BoxDesignToolbarDlg() : QWidget(nullptr)
{
    m_folder = QString::fromStdWString(GetModuleFolder(L"Caltrin"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(100, 100, 100));
    setPalette(p);
    m_background.load(m_folder + QStringLiteral("toolbar_background.bmp"));
}

void BoxDesignToolbarDlg::paintEvent(QPaintEvent* event)
{
    if (m_background.isNull()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter(this).drawPixmap(0, 0, m_background);
}

BoxDesignToolbarDlg::~BoxDesignToolbarDlg() = default;

int BoxDesignToolbarDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    if (parentWidget() && isVisible())
        return 0;
    if (parentWidget() != platform::ToWidget(parent))
        setParent(platform::ToWidget(parent));
    CreateButtons();
    setGeometry(x, y, cx, cy);
    show();
    return 0;
}

int BoxDesignToolbarDlg::Move(int x, int y, int cx, int cy, bool)
{
    setGeometry(x, y, cx, cy);
    return 0;
}

int BoxDesignToolbarDlg::Hide()
{
    const bool was = isVisible();
    hide();
    return was ? 1 : 0;
}

bool BoxDesignToolbarDlg::IsVisible() { return parentWidget() && isVisible(); }

bool BoxDesignToolbarDlg::AddButtonGroup(const void* owner, CommandHandler handler)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
    if (it == m_groups.end()) {
        m_groups.push_back({owner, std::move(handler), {}});
        it = m_groups.end() - 1;
    }
    m_current = static_cast<size_t>(it - m_groups.begin());
    return true;
}

void BoxDesignToolbarDlg::RemoveButtonGroup(const void* owner)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [owner](const Group& g) { return g.owner == owner; });
    if (it == m_groups.end())
        return;
    for (Entry& e : it->entries)
        delete e.button;
    m_groups.erase(it);
    m_current = m_groups.empty() ? 0 : m_groups.size() - 1;
    Layout();
}

bool BoxDesignToolbarDlg::AddButton(const wchar_t* tooltip, int commandId, const wchar_t* imageFile, bool enabled)
{
    if (m_current >= m_groups.size())
        return false;
    Group& group = m_groups[m_current];
    if (std::any_of(group.entries.begin(), group.entries.end(), [commandId](const Entry& e) { return e.commandId == commandId; }))
        return false;
    Entry e;
    e.commandId = commandId;
    e.imagePath = m_folder + QString::fromWCharArray(imageFile ? imageFile : L"");
    e.tooltip = tooltip ? QString::fromWCharArray(tooltip) : QString();
    e.enabled = enabled;
    group.entries.push_back(std::move(e));
    return true;
}

BoxDesignToolbarDlg::Group* BoxDesignToolbarDlg::FirstGroup() { return m_groups.empty() ? nullptr : &m_groups.front(); }

BoxDesignToolbarDlg::Entry* BoxDesignToolbarDlg::FindEntry(int commandId)
{
    Group* group = FirstGroup();
    if (!group)
        return nullptr;
    auto it = std::find_if(group->entries.begin(), group->entries.end(),
                           [commandId](const Entry& e) { return e.commandId == commandId; });
    return it == group->entries.end() ? nullptr : &*it;
}

bool BoxDesignToolbarDlg::EnableButton(int commandId, bool enabled)
{
    Entry* e = FindEntry(commandId);
    if (!e || !e->button)
        return false;
    e->enabled = enabled;
    e->button->setEnabled(enabled);
    return true;
}

void BoxDesignToolbarDlg::CreateButtons()
{
    for (Group& group : m_groups) {
        for (Entry& e : group.entries) {
            if (e.button)
                continue;
            e.button = MakeToolbarButton(this, e.commandId, e.imagePath, e.tooltip);
            const int id = e.commandId;
            QObject::connect(e.button, &QAbstractButton::clicked, this, [this, id] { Click(id); });
        }
    }
    Layout();
}

int BoxDesignToolbarDlg::Click(int commandId)
{
    Group* group = FirstGroup();
    if (!group || !group->handler || !FindEntry(commandId))
        return 0;
    return group->handler(commandId);
}

QAbstractButton* BoxDesignToolbarDlg::Button(int commandId) const
{
    return const_cast<BoxDesignToolbarDlg*>(this)->FindEntry(commandId) ? const_cast<BoxDesignToolbarDlg*>(this)->FindEntry(commandId)->button
                                                                         : nullptr;
}

void BoxDesignToolbarDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void BoxDesignToolbarDlg::Layout()
{
    for (size_t g = 1; g < m_groups.size(); ++g)
        for (Entry& e : m_groups[g].entries)
            if (e.button)
                e.button->hide();
    Group* group = FirstGroup();
    if (!group)
        return;
    int x = 5;
    const int y = (height() - 28) / 2;
    for (Entry& e : group->entries) {
        if (!e.button)
            continue;
        if (e.visible) {
            e.button->move(x, std::max(0, y));
            x += 33;
        }
        e.button->setEnabled(e.enabled);
        e.button->setVisible(e.visible);
    }
}

}  // namespace caltrin
