#pragma once
// What the link modes of the detection cycle share: the link core, the clock, the
// controller's operation state and settings, where a box's type data is found, the
// grid row refresh, and the work values the modes keep between cycles.

#include "Halvern/detect/BoxTypeData.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/LinkOperationState.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class MCBLinkCore;
struct LogicScreenBoxRecord;

class LinkModeContext {
public:
    static constexpr int32_t kWholeRow = -1;

    LinkModeContext(MCBLinkCore& core, ILinkClock& clock, LinkOperationState& state)
        : core(core), clock(clock), state(state)
    {
    }

    uint32_t TickMs() const
    {
        return static_cast<uint32_t>(clock.Counter() * 1000 / clock.Frequency());
    }
    const BoxTypeData* TypeOf(const LogicScreenBoxRecord& box) const { return boxType ? boxType(box) : nullptr; }
    void Refresh(LogicScreenBoxRecord& box, int32_t mask) const
    {
        if (refreshRow)
            refreshRow(box, mask);
    }
    // The mirror and status steps may keep data in the cards' flash.
    bool FlashSaveAllowed() const { return state.autoSaveData && switchDriverMode == 0; }

    MCBLinkCore& core;
    ILinkClock& clock;
    LinkOperationState& state;

    std::function<const BoxTypeData*(const LogicScreenBoxRecord&)> boxType;
    std::function<void(LogicScreenBoxRecord&, int32_t mask)> refreshRow;
    // Whether the gamma type list of `gammaType` knows the three codes; unset: all are known.
    std::function<bool(const std::array<uint8_t, 3>& codes, int gammaType)> gammaCodesKnown;
    int gammaType = 0;  // 0, 1 or 2: the controller's gamma type, a box's until its card names its own
    // The three brightness codes of the automatic brightness in force; nullopt (or
    // unset) while it is off. The main panel's fixed brightness overrides it.
    std::function<std::optional<std::array<uint8_t, 3>>()> autoBrightness;

    int switchDriverMode = 0;             // the mode value of the last driver switch
    int writeSdramCount = 2;              // runinfo "WriteSdram"/"count"
    uint32_t writeSdramTimeoutMs = 5000;  // runinfo "WriteSdram"/"timeout"
    uint32_t templateErrorCount = 0;      // every card given up by the template verification
    bool pixelColorCorrect = false;
    std::array<uint8_t, 4> pixelCorrectValues{};  // val_bg, val_gb, val_gr, val_rg
    std::filesystem::path verifyFolder;
    uint32_t verifyState = 0;  // work value copied into the cards' verify state
    bool displayOn = true;  // the controller's display switch
};
