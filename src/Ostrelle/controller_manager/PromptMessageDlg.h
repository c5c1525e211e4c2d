#pragma once
// The prompt shown while a worker talks to the controller manager: the shared prompt
// window in the player's look (300 x 150, one line of text in the prompt colour). It
// starts its worker on its own thread when it opens and closes when the worker asks
// it to. The worker reaches it only through PromptChannel(), whose calls are queued
// to the window's thread.

#include "Ostrelle/controller_manager/ScreenPipeTasks.h"
#include "common/widgets/CPromptMessageDlg.h"

#include <chrono>
#include <functional>
#include <thread>

namespace ostrelle {

class CPromptMessageDlg final : public ::CPromptMessageDlg, private IPromptChannel {
    Q_OBJECT
public:
    using Hold = std::function<void(std::chrono::milliseconds)>;

    // `hold` keeps a text on screen for its time on the worker's thread (a sleep by
    // default; tests give their own).
    explicit CPromptMessageDlg(QWidget* parent = nullptr, Hold hold = {});
    ~CPromptMessageDlg() override;

    // The work to run on its own thread once the window opens; it may use the channel.
    void SetThread(std::function<void(IPromptChannel&)> work) { m_work = std::move(work); }

    // Runs modally: shows the window, starts the work, returns when it is closed.
    int exec() override;

private:
    void ShowPromptText(const std::wstring& text, int holdMs, uint32_t colour) override;
    void ClosePrompt() override;

    Hold m_hold;
    std::function<void(IPromptChannel&)> m_work;
    std::thread m_worker;
};

}  // namespace ostrelle
