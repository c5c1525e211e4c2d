// The main frame's commands, its menu bar's drop-downs and its system menu.
#include "Ostrelle/window/MainFrame.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/commands/SystemMenu.h"
#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/window/PlayerWindows.h"
#include "common/SupportHelpers.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QWindow>

namespace ostrelle {

void CMainFrame::OnCommand(int id, LPARAM lparam)
{
    if (m_commandHandler)
        m_commandHandler(id, lparam);
    else
        m_commands->OnCommand(id, lparam);
}

void CMainFrame::FillDropDown(QMenu& dropDown, int position)
{
    MenuContext context;
    context.editor = HostedEditor();
    context.showLayout = m_core.ShowLayout();
    if (position == menu::kFile)
        context.recentFiles = ReadRecentFiles([](const std::wstring& key) { return ReadUserValue(L"CurrentProject", key.c_str()); });
    m_menuModel.PrepareDropDown(position, context);
    if (context.editor)
        context.editor->Release();

    const auto add = [](QMenu& menu, const MenuEntry& entry) {
        QAction* action = menu.addAction(QString::fromStdWString(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
    };
    for (const MenuEntry& entry : m_menuModel.DropDown(position).entries) {
        if (entry.id == 0) {
            dropDown.addSeparator();
        } else if (entry.isSubmenu) {
            QMenu* sub = dropDown.addMenu(QString::fromStdWString(entry.text));
            for (const MenuEntry& file : entry.submenu)
                add(*sub, file);
        } else {
            add(dropDown, entry);
        }
    }
}

void CMainFrame::OpenMenuTitle(int titleId)
{
    if (!m_skinView || m_openMenuTitle == titleId)
        return;
    const auto& titles = m_skinView->Skin().menuBarItems;
    const size_t count = std::min(titles.size(), m_menuModel.DropDowns().size());
    const MenuBarFit fit = FitMenuBar(m_skinView->Skin(), width(), height());
    const QPoint belowOverflow = fit.overflowRect.bottomLeft() + QPoint(0, 1);

    // The drop-down does not block the window's thread: a chosen item arrives as
    // a command when the menu closes.
    auto* dropDown = new QMenu(this);
    dropDown->setAttribute(Qt::WA_DeleteOnClose);
    QPoint at;
    if (titleId == kMenuOverflowId) {
        // The titles without room in the caption, each with its drop-down.
        if (!fit.overflow) {
            delete dropDown;
            return;
        }
        for (size_t position = fit.shown; position < count; ++position) {
            QMenu* title = dropDown->addMenu(QString::fromStdWString(titles[position].text));
            title->setEnabled(titles[position].enabled);
            FillDropDown(*title, static_cast<int>(position));
        }
        at = belowOverflow;
    } else {
        const int position = titleId - kFirstMenuTitleId;
        if (position < 0 || static_cast<size_t>(position) >= count || !titles[static_cast<size_t>(position)].enabled) {
            delete dropDown;
            return;
        }
        FillDropDown(*dropDown, position);
        const MenuBarItem& title = titles[static_cast<size_t>(position)];
        // A title without room opens under the button that lists it.
        at = static_cast<size_t>(position) < fit.shown || !fit.overflow ? QPoint(title.x, title.y + title.cy)
                                                                          : belowOverflow;
    }
    m_openMenuTitle = titleId;
    connect(dropDown, &QMenu::triggered, this, [this](QAction* chosen) {
        if (const int id = chosen->data().toInt())
            QMetaObject::invokeMethod(this, [this, id] { OnCommand(id, 0); }, Qt::QueuedConnection);
    });
    connect(dropDown, &QMenu::aboutToHide, this, [this] {
        m_openMenuTitle = -1;
        if (m_skinView && !rect().contains(mapFromGlobal(QCursor::pos())))
            m_skinView->Mouse().ResetHotButton(true);
    });
    dropDown->popup(mapToGlobal(at));
}

bool CMainFrame::OpenMenuByMnemonic(QChar letter)
{
    const auto& dropDowns = m_menuModel.DropDowns();
    for (size_t position = 0; position < dropDowns.size(); ++position)
        if (!letter.isNull() && MenuTitleMnemonic(dropDowns[position].text) == letter.toUpper()) {
            OpenMenuTitle(kFirstMenuTitleId + static_cast<int>(position));
            return true;
        }
    return false;
}

void CMainFrame::PostCommand(int id)
{
    QMetaObject::invokeMethod(this, [this, id] { OnCommand(id, 0); }, Qt::QueuedConnection);
}

void CMainFrame::OnSysCommand(int id)
{
    const Qt::WindowStates state = windowState();
    switch (id) {
    case SYSCMD_MAXIMIZE:
        setWindowState((state & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) | Qt::WindowMaximized);
        break;
    case SYSCMD_MINIMIZE:
        setWindowState(state | Qt::WindowMinimized);
        break;
    case SYSCMD_RESTORE:
        // From minimised back to the state before (maximised stays maximised), and
        // from maximised to the normal size.
        setWindowState(state.testFlag(Qt::WindowMinimized) ? state & ~Qt::WindowMinimized : Qt::WindowNoState);
        break;
    case SYSCMD_SHOW_PLAYERS:
        if (ShowScreenPlayers(true))
            m_bPlayerWindowsHidden = false;
        break;
    case SYSCMD_HIDE_PLAYERS:
        if (ShowScreenPlayers(false))
            m_bPlayerWindowsHidden = true;
        break;
    case SYSCMD_TOPMOST:
        SetTopMost(!m_bTopMost);
        break;
    default:
        break;
    }
}

bool CMainFrame::ShowScreenPlayers(bool show)
{
    // The editor owns the screen players (and knows whether a preview runs); without
    // it, the marked top-level windows of this process are the players.
    if (ILayoutControlInterface* editor = HostedEditor()) {
        const bool done = editor->ShowPlayerWindows(show);
        editor->Release();
        return done;
    }
    return ShowPlayerWindows(show);
}

void CMainFrame::SetTopMost(bool topMost)
{
    m_bTopMost = topMost;
    if (QWindow* window = windowHandle()) {
        // Changing the widget's flags would recreate, and so hide, the window, which
        // ends the modal loop: the native window takes the hint in place, and the
        // widget only records it. Neither moves nor resizes the window.
        overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost));
        window->setFlag(Qt::WindowStaysOnTopHint, topMost);
    } else {
        setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    }
    raise();
}

void CMainFrame::BuildSystemMenu()
{
    if (m_systemMenu)
        return;
    m_systemMenu = std::make_unique<CSystemMenu>(
        this, [this](int id) { OnSysCommand(id); }, [this] { return SystemMenuState(); });
}

SystemMenuFlags CMainFrame::SystemMenuState() const
{
    SystemMenuFlags flags;
    flags.topMost = m_bTopMost;
    flags.disabled = !isEnabled();
    flags.playing = m_commands->Playing();
    flags.playerWindowsHidden = m_bPlayerWindowsHidden;
    flags.minimised = isMinimized();
    flags.maximised = isMaximized();
    return flags;
}

void CMainFrame::ShowSystemMenu(const QPoint& globalPosition)
{
    if (m_systemMenu)
        m_systemMenu->Popup(globalPosition);
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse && event->pos().y() < kCaptionBandHeight) {
        ShowSystemMenu(event->globalPos());
        event->accept();
        return;
    }
    QDialog::contextMenuEvent(event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    // Esc is a hot key of the player (pause or stop), never a way to close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        ShowSystemMenu(mapToGlobal(QPoint(0, kCaptionBandHeight)));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ostrelle
