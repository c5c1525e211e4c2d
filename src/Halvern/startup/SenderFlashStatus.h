#pragma once
// What the sender flash-data status dialog shows: the write state of each kind of
// data the sending card keeps in its flash (0 changed, 1 preparing, 2 erasing,
// 3 writing, 4 written), with state 5 for a kind whose data was rebuilt and waits
// to be written again (the blocks that carry a changed mark: the parameter sector,
// the detection block and the six receiver tables).

#include <array>
#include <cstdint>

class MCBLinkCore;

struct SenderFlashStatusRecord {
    static constexpr uint16_t kRewritePending = 5;
    std::array<uint16_t, 17> states{};  // 16 block states and the count word
};

class SenderFlashStatus {
public:
    // 0 for device types other than 2 and 3 (the record untouched), else 1.
    static int GetSenderFlashStatus(MCBLinkCore& core, SenderFlashStatusRecord& record);
};
