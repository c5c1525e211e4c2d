/*
 * Puts the caller's task into one kept prompt window, runs it there modally and takes it out again
 * afterwards.
 */
#include "Ostrelle/screen_control/ModalPromptRunner.h"

#include "Ostrelle/controller_manager/PromptMessageDlg.h"

namespace ostrelle {

CModalPromptRunner::CModalPromptRunner() = default;
CModalPromptRunner::~CModalPromptRunner() = default;

void CModalPromptRunner::Run(const std::function<void(IPromptChannel&)>& task)
{
    if (!m_prompt)
        m_prompt = std::make_unique<CPromptMessageDlg>(nullptr, [](std::chrono::milliseconds) {});
    m_prompt->SetThread(task);
    m_prompt->exec();
    // Drops the task, which may hold references to the caller's locals.
    m_prompt->SetThread({});
}

}  // namespace ostrelle
