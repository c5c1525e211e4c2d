#pragma once
// The reads of a card's own check results from its answer page: the CRC words of
// its box template image, the CRCs of its verify trailer's blocks and the template
// match result. The caller holds the device lock.

#include <cstdint>
#include <vector>

class MCBLinkCore;

namespace ReceiverCheckReads {

enum class Compare { Failed, Equal, Different };

// Reads as many words as `expected` holds from `address` on and compares them.
Compare CompareWords(MCBLinkCore& core, int port, int index, uint32_t address, const std::vector<uint32_t>& expected,
                     uint32_t& status);
Compare CompareTemplateCrcs(MCBLinkCore& core, int port, int index, const std::vector<uint32_t>& expected,
                            uint32_t& status);
Compare CompareVerifyBlock(MCBLinkCore& core, int port, int index, const std::vector<uint32_t>& expected,
                           uint32_t& status);
// 1 when the card holds template number `number`, 0 when not, -1 when the read failed.
int ReadTemplateMatch(MCBLinkCore& core, int port, int index, int number);

}  // namespace ReceiverCheckReads
