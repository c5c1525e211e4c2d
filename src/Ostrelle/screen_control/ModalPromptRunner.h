#pragma once
// The real prompt runner: the frame's prompt window, made on first use and kept,
// runs the task on its worker while it is modal. The task does its own pauses.

#include "Ostrelle/screen_control/ScreenCommandTask.h"

#include <memory>

namespace ostrelle {

class CPromptMessageDlg;

class CModalPromptRunner final : public IPromptRunner {
public:
    CModalPromptRunner();
    ~CModalPromptRunner() override;
    void Run(const std::function<void(IPromptChannel&)>& task) override;

private:
    std::unique_ptr<CPromptMessageDlg> m_prompt;
};

}  // namespace ostrelle
