#include "Garrowen/CHubDesignToolbarDlg.h"

#include "common/SupportHelpers.h"
#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

#include <QPainter>

#include <algorithm>

namespace garrowen {

QAbstractButton* MakeToolbarButton(QWidget* parent, int command, const QString& imagePath, const QString& tooltip)
{
    auto* button = new CGdipButton(parent);
    button->setProperty(kControlIdProperty, command);
    button->LoadNormalImage(imagePath);
    button->SetButtonType(CGdipButton::HighlightType);
    button->SetToolTipText(tooltip);
    return button;
}

CHubDesignToolbarDlg::CHubDesignToolbarDlg(QString moduleFolder)
    : m_moduleFolder(moduleFolder.isEmpty() ? QString::fromStdWString(GetModuleFolder(L"Garrowen"))
                                            : std::move(moduleFolder)),
      m_background(1800, 34, QImage::Format_RGB32)
{
    m_background.fill(QColor(100, 100, 100));
    const QImage bitmap(m_moduleFolder + QStringLiteral("toolbar_background.bmp"));
    if (!bitmap.isNull()) {
        m_hasBitmap = true;
        QPainter painter(&m_background);
        painter.drawImage(QPoint(0, 0), bitmap, QRect(0, 0, 1800, 34));
    }
    hide();
}

CHubDesignToolbarDlg::~CHubDesignToolbarDlg() = default;

CHubDesignToolbarDlg::ToolbarButtonGroup* CHubDesignToolbarDlg::GroupOf(QWidget* owner)
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                    [owner](const ToolbarButtonGroup& group) { return group.owner == owner; });
    return found == m_groups.end() ? nullptr : &*found;
}

bool CHubDesignToolbarDlg::RegisterToolbarOwner(QWidget* owner, CommandHandler handler)
{
    if (!m_firstOwner)
        m_firstOwner = owner;
    m_currentOwner = owner;
    if (!GroupOf(owner)) {
        m_groups.push_back(ToolbarButtonGroup{owner, std::move(handler), {}});
        // An owner that goes away takes its buttons and commands with it.
        connect(owner, &QObject::destroyed, this, [this, owner] {
            for (ToolbarButtonGroup& group : m_groups)
                if (group.owner == owner)
                    for (ToolbarButtonEntry& entry : group.entries)
                        delete entry.button.data();
            std::erase_if(m_groups, [owner](const ToolbarButtonGroup& group) { return group.owner == owner; });
            if (m_firstOwner == owner)
                m_firstOwner = nullptr;
            if (m_currentOwner == owner)
                m_currentOwner = nullptr;
        });
    }
    return true;
}

bool CHubDesignToolbarDlg::AddToolbarButton(const QString& tooltip, int command, const QString& imageFile)
{
    ToolbarButtonGroup* group = m_currentOwner ? GroupOf(m_currentOwner) : nullptr;
    if (!group)
        return false;
    if (std::any_of(group->entries.begin(), group->entries.end(),
                    [command](const ToolbarButtonEntry& entry) { return entry.command == command; }))
        return false;
    group->entries.push_back(ToolbarButtonEntry{nullptr, command, m_moduleFolder + imageFile, tooltip, true, true});
    return true;
}

int CHubDesignToolbarDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    const bool fresh = !m_created;
    if (fresh) {
        setParent(parentWidget);
        m_created = true;
    }
    if (fresh || isHidden()) {
        setGeometry(x, y, cx, cy);
        ShowToolbar(true);
        update();
    }
    return 0;
}

int CHubDesignToolbarDlg::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_created) {
        setGeometry(x, y, cx, cy);
        LayoutButtons();
        if (repaint)
            update();
    }
    return 0;
}

int CHubDesignToolbarDlg::Hide()
{
    if (m_created)
        hide();
    return 0;
}

bool CHubDesignToolbarDlg::IsVisible() { return m_created && !isHidden(); }

void CHubDesignToolbarDlg::ShowToolbar(bool show)
{
    if (show) {
        for (ToolbarButtonGroup& group : m_groups)
            for (ToolbarButtonEntry& entry : group.entries)
                if (!entry.button) {
                    entry.button = MakeToolbarButton(this, entry.command, entry.imagePath, entry.tooltip);
                    const int command = entry.command;
                    connect(entry.button, &QAbstractButton::clicked, this, [this, command] { Command(command); });
                }
        LayoutButtons();
    }
    setVisible(show);
}

void CHubDesignToolbarDlg::LayoutButtons()
{
    ToolbarButtonGroup* first = m_firstOwner ? GroupOf(m_firstOwner) : nullptr;
    for (ToolbarButtonGroup& group : m_groups) {
        if (&group == first)
            continue;
        for (ToolbarButtonEntry& entry : group.entries)
            if (entry.button)
                entry.button->hide();
    }
    if (!first)
        return;
    int k = 0;
    for (ToolbarButtonEntry& entry : first->entries) {
        if (!entry.button)
            continue;
        if (entry.visible)
            entry.button->setGeometry(5 + 33 * k++, (height() - 28) / 2, 28, 28);
        entry.button->setEnabled(entry.enabled);
        entry.button->setVisible(entry.visible);
    }
    update();
}

int CHubDesignToolbarDlg::Command(int command)
{
    ToolbarButtonGroup* first = m_firstOwner ? GroupOf(m_firstOwner) : nullptr;
    if (first && first->handler &&
        std::any_of(first->entries.begin(), first->entries.end(),
                    [command](const ToolbarButtonEntry& entry) { return entry.command == command; }))
        return first->handler(command);
    if (QWidget* main = window())
        main->setFocus();
    return 0;
}

void CHubDesignToolbarDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void CHubDesignToolbarDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_hasBitmap)
        painter.drawImage(QPoint(0, 0), m_background);
    else
        painter.fillRect(rect(), palette().window());
}

}  // namespace garrowen
