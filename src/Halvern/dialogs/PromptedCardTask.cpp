#include "Halvern/dialogs/PromptedCardTask.h"

#include <chrono>

using namespace std::chrono_literals;

PromptedCardTask::PromptedCardTask(QWidget* parent) : m_prompt(std::make_unique<CPromptMessageDlg>(parent, CPromptMessageDlg::ControllerLook())) {}

PromptedCardTask::~PromptedCardTask()
{
    if (m_worker)
        m_worker->Stop();
}

bool PromptedCardTask::Run(Write write, Texts texts)
{
    if (m_worker)
        m_worker->Stop();
    m_write = std::move(write);
    m_texts = std::move(texts);
    m_result = false;
    ++m_runs;
    m_worker = std::make_unique<CQuibUseThread<PromptedCardTask, void>>(this, &PromptedCardTask::Body);
    m_prompt->AttachWorker(m_worker.get());
    m_prompt->RunModal();
    m_prompt->AttachWorker(nullptr);
    // The prompt closes when the worker is done with it; wait for its very end.
    m_worker->Stop();
    return m_result.load();
}

void PromptedCardTask::Say(const std::wstring& text)
{
    if (!m_prompt->IsWindowOpen())
        return;
    m_prompt->SetTextColour(CPromptMessageDlg::kGold);
    m_prompt->SetMessage(text, true);
}

void PromptedCardTask::Body()
{
    Say(m_texts.start);
    m_prompt->Pause(20ms);
    const bool done = m_write && m_write(*this);
    m_result = done;
    Say(done ? m_texts.success : m_texts.failure);
    m_prompt->Pause(500ms);
    m_prompt->Close();
}
