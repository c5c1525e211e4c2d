#pragma once
// A designer's commands, each registered once: its id (what its toolbar button, the
// frame and the tests name it by), its text (the key of the text in the designer's
// language file, or in a designer that keeps its texts in its code the text itself),
// the picture of its toolbar button, and what it does. The toolbar's buttons are made
// from the table and a click on one runs the command through the table, so a button,
// a caller of the designer and a test reach the same action by the same id.
//
// A command's handler answers 0 when it was carried out and -1 when it was refused;
// an id the table does not hold is refused. A guard, when set, is asked before any
// command runs: while it says no, every command is refused.

#include <functional>
#include <vector>

class CommandTable {
public:
    using Handler = std::function<int()>;
    struct Command {
        int id = 0;
        const wchar_t* text = nullptr;  // the text's key, or the text
        const char* image = nullptr;    // the button's picture file; null: no button
        Handler run;
    };
    static constexpr int kRefused = -1;

    // False, and nothing registered, for an id the table holds already or a command
    // with no handler.
    bool Register(Command command);
    // The same with a handler that cannot refuse: it runs and the command answers 0.
    bool Register(int id, const wchar_t* text, const char* image, std::function<void()> run);
    void SetGuard(std::function<bool()> guard) { m_guard = std::move(guard); }

    // The command's answer; -1 for an id the table does not hold or while the guard
    // refuses.
    int Run(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    const Command* Find(int id) const;
    // In the order they were registered (the order of the buttons).
    const std::vector<Command>& Commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
    std::function<bool()> m_guard;
};
