#pragma once
// The control dialog's start-up step carried out by the sending card's real
// start-up. The dialog hands in the core it manages; a start-up built over
// another core refuses instead of writing to the wrong card.

#include "Halvern/models/ControlDialogSeams.h"

class SenderStartup;
struct LinkOperationState;

class SenderStartupLink final : public ISenderStartup {
public:
    SenderStartupLink(MCBLinkCore& core, LinkOperationState& state, SenderStartup& startup)
        : m_core(core), m_state(state), m_startup(startup)
    {
    }
    int InitMCB(MCBLinkCore& core) override;

private:
    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderStartup& m_startup;
};
