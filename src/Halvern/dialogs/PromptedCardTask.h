#pragma once
// One card write of a picture-quality dialog, run on a worker behind the modal
// progress prompt: the prompt opens and starts the worker, the worker shows the
// start text, runs the write, shows whether it succeeded or failed (never "done"
// for a write that failed), pauses so that the text can be read and closes the
// prompt. Each run stops the previous worker first.

#include "common/widgets/CPromptMessageDlg.h"
#include "common/QuibUseThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QWidget;

class PromptedCardTask {
public:
    using Write = std::function<bool(PromptedCardTask&)>;
    struct Texts {
        std::wstring start;
        std::wstring success;
        std::wstring failure;
    };

    explicit PromptedCardTask(QWidget* parent);
    ~PromptedCardTask();
    PromptedCardTask(const PromptedCardTask&) = delete;
    PromptedCardTask& operator=(const PromptedCardTask&) = delete;

    // Runs `write` behind the prompt and returns its result.
    bool Run(Write write, Texts texts);
    // The worker: a further progress text.
    void Say(const std::wstring& text);

    CPromptMessageDlg& Prompt() { return *m_prompt; }
    void SetPauseForTest(CPromptMessageDlg::PauseFunction pause) { m_prompt->SetPauseForTest(std::move(pause)); }
    int Runs() const { return m_runs; }

private:
    void Body();

    std::unique_ptr<CPromptMessageDlg> m_prompt;
    std::unique_ptr<CQuibUseThread<PromptedCardTask, void>> m_worker;
    Write m_write;
    Texts m_texts;
    std::atomic<bool> m_result{false};
    int m_runs = 0;
};
