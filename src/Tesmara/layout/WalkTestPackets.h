#pragma once
// The serial exchange with the walking test hardware, a small board between the
// design tool and the module that drives the module's chips itself:
//
//   link check       ->  AC, group index, link-check value        (3 bytes)
//   link answer      <-  any one byte
//   channel request  ->  AA, scan rows, pins, 40-byte signal map  (43 bytes)
//   channel reply    <-  A0, channel count N, N lengths (u16 big-endian: points per
//                        scan row of each channel), unused bytes  (48 bytes)
//
// The reply is untrusted: N must be 1 to 23 (the lengths must lie inside the 48
// bytes) and every length 1 to 8192.

#include "Tesmara/document/ModuleLayoutData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tesmara::walktest {

constexpr uint8_t kLinkCheck = 0xAC;
constexpr uint8_t kChannelRequest = 0xAA;
constexpr uint8_t kChannelReply = 0xA0;
constexpr size_t kLinkCheckBytes = 3;
constexpr size_t kRequestBytes = 43;
constexpr size_t kReplyBytes = 48;
constexpr int kMaxChannels = int(kReplyBytes - 2) / 2;
constexpr int kMaxChannelLength = 8192;

std::array<uint8_t, kLinkCheckBytes> LinkCheckPacket(uint16_t groupIndex, uint16_t value);
std::array<uint8_t, kRequestBytes> ChannelRequestPacket(uint16_t scans, uint16_t pins,
                                                        const std::array<uint8_t, 40>& signalMap);

// The module's channels as the reply names them: per channel a walk group of
// `length` points per row with one empty row per scan row (numbered from 1), and
// the block count (the longest channel in blocks of 32 points).
struct Channels {
    std::vector<ExecPointGroup> groups;
    uint16_t blockCount = 0;
};
// None for a reply that is not a channel reply or names impossible channels.
std::optional<Channels> ParseChannelReply(const std::vector<uint8_t>& reply, uint16_t scans);

}  // namespace tesmara::walktest
