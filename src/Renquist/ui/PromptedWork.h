#pragma once
// Work that runs on a worker thread while the shared prompt window holds the user
// interface, as a save or an automatic creation does: the prompt opens modal, starts
// the worker, shows each text the work reports for as long as the work asks (the
// worker waits, the user-interface thread keeps drawing), and closes when the work
// has ended. The user-interface thread waits in the prompt meanwhile, so the work
// may use what the user would otherwise edit.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace renquist {

class PromptedWork {
public:
    // Shows `text` in the prompt, then waits `ms` milliseconds (times the pause scale).
    using Report = std::function<void(const std::wstring& text, int ms)>;
    using Work = std::function<void(const Report& report)>;

    // Runs `work` under a prompt centred on `owner`; returns once the prompt has
    // closed, with the texts it showed in order. A pause scale of 0 shows every text
    // without waiting.
    static std::vector<std::wstring> Run(QWidget* owner, const Work& work, double pauseScale = 1.0);
};

}  // namespace renquist
