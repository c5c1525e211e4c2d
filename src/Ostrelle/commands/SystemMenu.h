#pragma once
// The main window's system menu. The frame has no caption of the window manager,
// and Linux has no common way to add items to a window manager's menu, so the frame
// offers the menu itself (a right-click in its caption band, or Alt+Space):
//
//   Restore 28674, Minimize 28673, Maximize 28672
//   ---
//   Show player windows 28675, Hide player windows 28676
//   ---
//   Always on top 28677 (checkable)
//
// Each action carries its command id (QAction::data). Just before the menu shows,
// the states come from the window's flags (SystemMenuRules).

#include "Ostrelle/commands/SystemMenuRules.h"

#include <QMenu>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QWidget;

namespace ostrelle {

class CSystemMenu {
public:
    using CommandHandler = std::function<void(int id)>;
    using FlagsSource = std::function<SystemMenuFlags()>;

    // The texts are the IDS_OSTREL_SYSMENU_* texts of the language service.
    CSystemMenu(QWidget* parent, CommandHandler onCommand, FlagsSource flags);
    CSystemMenu(const CSystemMenu&) = delete;
    CSystemMenu& operator=(const CSystemMenu&) = delete;

    QMenu& Menu() const { return *m_menu; }
    // The action of a command id, or null.
    QAction* Action(int id) const;
    // Enables, greys and checks the items by the rules.
    void Apply(const SystemMenuRules& rules);
    // Opens the menu at a global position (it does not wait for a choice).
    void Popup(const QPoint& globalPosition);

private:
    std::unique_ptr<QMenu> m_menu;
    std::map<int, QAction*> m_actions;  // owned by the menu
};

}  // namespace ostrelle
