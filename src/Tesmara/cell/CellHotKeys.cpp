#include "Tesmara/cell/CellHotKeys.h"

#include <QShortcut>
#include <QWidget>

namespace tesmara {

const std::array<CellHotKeys::Entry, 3>& CellHotKeys::Table()
{
    static const std::array<Entry, 3> table = {{
        {"{5CE924FC-9F72-47fa-87AF-A1E0453BD635}", Qt::CTRL | Qt::Key_C, 1280, Action::CopyCell},
        {"{30D614BC-3249-46de-9054-752E325C6823}", Qt::CTRL | Qt::Key_V, 1281, Action::PasteCell},
        {"{ABDF5492-784F-4887-B058-DA958418AB12}", QKeyCombination(Qt::Key_F4), 1282, Action::ToggleLabels},
    }};
    return table;
}

CellHotKeys::CellHotKeys(QWidget* window, std::function<void(Action)> handler)
    : m_window(window), m_handler(std::move(handler))
{
}

CellHotKeys::~CellHotKeys() { Unregister(); }

void CellHotKeys::Register()
{
    if (Registered() || !m_window)
        return;
    for (const Entry& entry : Table()) {
        auto* shortcut = new QShortcut(QKeySequence(entry.key), m_window);
        shortcut->setObjectName(QString::fromLatin1(entry.id));
        shortcut->setContext(Qt::WindowShortcut);
        const Action action = entry.action;
        QObject::connect(shortcut, &QShortcut::activated, m_window, [this, action] {
            if (m_handler)
                m_handler(action);
        });
        m_shortcuts.push_back(shortcut);
    }
}

void CellHotKeys::Unregister()
{
    for (const QPointer<QShortcut>& shortcut : m_shortcuts)
        delete shortcut.data();
    m_shortcuts.clear();
}

void CellHotKeys::Update(bool foreground, bool cellCurrent)
{
    if (foreground && cellCurrent)
        Register();
    else
        Unregister();
}

std::vector<QString> CellHotKeys::RegisteredIds() const
{
    std::vector<QString> ids;
    for (const QPointer<QShortcut>& shortcut : m_shortcuts)
        if (shortcut)
            ids.push_back(shortcut->objectName());
    return ids;
}

}  // namespace tesmara
