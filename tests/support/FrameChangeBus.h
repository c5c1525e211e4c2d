#pragma once
// A notification bus that counts the notifications 6 (a designer panel's title or
// modified state changed) sent to the main plug-in it is given.

#include "common/design/IDesignUIPlugin.h"
#include "support/SilentNotifyService.h"

#include <string>
#include <utility>

class FrameChangeBus final : public SilentNotifyService {
public:
    explicit FrameChangeBus(std::string mainClsid) : m_main(std::move(mainClsid)) {}
    int Send(const char* target, int msg, WPARAM, LPARAM) override
    {
        if (target && target == m_main && msg == DESIGN_NOTIFY_PANEL_CHANGED)
            ++changed;
        return 0;
    }
    int changed = 0;

private:
    std::string m_main;
};
