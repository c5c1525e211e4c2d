#include "Vesperon/ui/LargeScreenToolbar.h"

#include "common/SupportHelpers.h"
#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

#include <QPainter>
#include <QPalette>

namespace vesperon {

LargeScreenToolbar::LargeScreenToolbar(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(100, 100, 100));
    setPalette(p);
    hide();
}

void LargeScreenToolbar::paintEvent(QPaintEvent*)
{
    // Looked for again while it is missing: the module folder may be known only later.
    if (m_background.isNull())
        m_background.load(QString::fromStdWString(GetModuleFolder(L"Vesperon")) + QStringLiteral("toolbar_background.bmp"));
    if (!m_background.isNull())
        QPainter(this).drawImage(0, 0, m_background);
}

int LargeScreenToolbar::Create(HWND parent, int x, int y, int cx, int cy)
{
    if (!parent)
        return -1;
    setParent(platform::ToWidget(parent));
    m_created = true;
    setGeometry(x, y, cx, cy);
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
    for (const auto& g : m_groups)
        if (g.owner == owner)
            return;
    m_groups.push_back({owner, std::move(handler), {}});
}

bool LargeScreenToolbar::AddButton(const void* owner, int command, const QString& image, const QString& tip)
{
    for (auto& g : m_groups) {
        if (g.owner != owner)
            continue;
        for (const auto& b : g.buttons)
            if (b.first == command)
                return false;
        auto* button = new CGdipButton(this);
        button->LoadNormalImage(image);
        button->SetToolTipText(tip);
        button->setGeometry(5 + 33 * static_cast<int>(g.buttons.size()), 2, 28, 28);
        const bool first = &g == &m_groups.front();
        button->setVisible(first);
        if (first)
            connect(button, &CGdipButton::clicked, this, [this, command] {
                if (!m_groups.empty() && m_groups.front().handler)
                    m_groups.front().handler(command);
            });
        g.buttons.emplace_back(command, button);
        return true;
    }
    return false;
}

CGdipButton* LargeScreenToolbar::Button(int command) const
{
    for (const auto& g : m_groups)
        for (const auto& b : g.buttons)
            if (b.first == command)
                return b.second;
    return nullptr;
}

}  // namespace vesperon
