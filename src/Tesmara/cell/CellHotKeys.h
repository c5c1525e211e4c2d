#pragma once
// The three hot keys of the cell designer: Ctrl+C copies the cell, Ctrl+V pastes it,
// F4 shows or hides the LED labels. They are registered only while the designer is
// the foreground window with a current cell, so that the keys reach other windows
// otherwise. Each is known by its id text (the name its registration carries).
//
// On this system they are shortcuts of the designer's window, not keys taken from
// the whole desktop: no other program loses them while the designer is open.

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tesmara {

class CellHotKeys {
public:
    enum class Action { CopyCell, PasteCell, ToggleLabels };
    struct Entry {
        const char* id;
        QKeyCombination key;
        int message;  // the designer's message the key stands for
        Action action;
    };
    static const std::array<Entry, 3>& Table();

    CellHotKeys(QWidget* window, std::function<void(Action)> handler);
    ~CellHotKeys();
    CellHotKeys(const CellHotKeys&) = delete;
    CellHotKeys& operator=(const CellHotKeys&) = delete;

    // Nothing when already registered.
    void Register();
    // Nothing when not registered.
    void Unregister();
    bool Registered() const { return !m_shortcuts.empty(); }
    // The designer's regular check: registered while `foreground` and a cell is
    // current, unregistered otherwise.
    void Update(bool foreground, bool cellCurrent);
    // The id texts registered now (in table order).
    std::vector<QString> RegisteredIds() const;

private:
    QWidget* m_window;
    std::function<void(Action)> m_handler;
    std::vector<QPointer<QShortcut>> m_shortcuts;  // children of the window
};

}  // namespace tesmara
