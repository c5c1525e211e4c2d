#include "Ostrelle/commands/SystemMenu.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QAction>
#include <QWidget>

namespace ostrelle {

namespace {

struct MenuEntry {
    int id;  // 0: a separator
    const wchar_t* textKey;
};

constexpr MenuEntry kEntries[] = {
    {SYSCMD_RESTORE, L"IDS_OSTREL_SYSMENU_RESTORE"},
    {SYSCMD_MINIMIZE, L"IDS_OSTREL_SYSMENU_MINIMIZE"},
    {SYSCMD_MAXIMIZE, L"IDS_OSTREL_SYSMENU_MAXIMIZE"},
    {0, nullptr},
    {SYSCMD_SHOW_PLAYERS, L"IDS_OSTREL_SYSMENU_SHOWWINDOW"},
    {SYSCMD_HIDE_PLAYERS, L"IDS_OSTREL_SYSMENU_HIDEWINDOW"},
    {0, nullptr},
    {SYSCMD_TOPMOST, L"IDS_OSTREL_SYSMENU_TOPMOSTSHOW"},
};

}  // namespace

CSystemMenu::CSystemMenu(QWidget* parent, CommandHandler onCommand, FlagsSource flags)
    : m_menu(std::make_unique<QMenu>(parent))
{
    for (const MenuEntry& entry : kEntries) {
        if (entry.id == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(QString::fromStdWString(GetModuleLanguageText(kModuleName, entry.textKey)));
        action->setData(entry.id);
        action->setCheckable(entry.id == SYSCMD_TOPMOST);
        QObject::connect(action, &QAction::triggered, m_menu.get(), [onCommand, id = entry.id] { onCommand(id); });
        m_actions[entry.id] = action;
    }
    QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(),
                     [this, flags = std::move(flags)] { Apply(SystemMenuRules(flags())); });
}

QAction* CSystemMenu::Action(int id) const
{
    const auto found = m_actions.find(id);
    return found != m_actions.end() ? found->second : nullptr;
}

void CSystemMenu::Apply(const SystemMenuRules& rules)
{
    for (const auto& [id, action] : m_actions) {
        const SystemMenuItemState state = rules.State(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CSystemMenu::Popup(const QPoint& globalPosition) { m_menu->popup(globalPosition); }

}  // namespace ostrelle
