#pragma once
// What a parameter task shows the operator and asks. The worker calls it; the GUI
// implements it by handing each call to its own thread (queued), and for Ask it
// makes the worker wait until the operator answered. The worker never holds the
// device lock while it asks, so the GUI thread may wait for that lock meanwhile.

#include <cstdint>
#include <string>

class IOperatorPrompt {
public:
    enum class Buttons { YesNo, RetryCancel };
    enum class Answer { Yes, No, Retry, Cancel };

    // Progress colours (0x00BBGGRR).
    static constexpr uint32_t kStepColour = 0x00FF00;
    static constexpr uint32_t kFailedColour = 0x0000FF;
    static constexpr uint32_t kStatusColour = 0x00D7FF;

    virtual ~IOperatorPrompt() = default;
    // One progress line; returns at once.
    virtual void ShowText(const std::wstring& text, uint32_t colour) = 0;
    // A closing message box; returns at once.
    virtual void ShowMessage(const std::wstring& text, const std::wstring& title) = 0;
    // A question; returns the operator's answer.
    virtual Answer Ask(const std::wstring& text, const std::wstring& title, Buttons buttons) = 0;
    // The task has ended with its result (1 done, 0 failed): the prompt closes.
    virtual void Finished(int result) = 0;
};
