/*
 * Builds the two requests sent to the walking test board and turns its channel reply into walk
 * groups. The functions keep no state and do no input or output; the caller moves the bytes.
 */
#include "Tesmara/layout/WalkTestPackets.h"

#include <algorithm>

namespace tesmara::walktest {

std::array<uint8_t, kLinkCheckBytes> LinkCheckPacket(uint16_t groupIndex, uint16_t value)
{
    return {kLinkCheck, uint8_t(groupIndex), uint8_t(value)};
}

std::array<uint8_t, kRequestBytes> ChannelRequestPacket(uint16_t scans, uint16_t pins,
                                                        const std::array<uint8_t, 40>& signalMap)
{
    std::array<uint8_t, kRequestBytes> packet{};
    packet[0] = kChannelRequest;
    packet[1] = uint8_t(scans);
    packet[2] = uint8_t(pins);
    // Bytes 3 to 42 take the map, which fills the packet exactly.
    std::copy(signalMap.begin(), signalMap.end(), packet.begin() + 3);
    return packet;
}

std::optional<Channels> ParseChannelReply(const std::vector<uint8_t>& reply, uint16_t scans)
{
    // The size check comes first, as it makes every index below valid: with the highest count, 23,
    // the last length lies in bytes 46 and 47.
    if (reply.size() < kReplyBytes || reply[0] != kChannelReply || scans == 0)
        return std::nullopt;
    const int count = reply[1];
    if (count < 1 || count > kMaxChannels)
        return std::nullopt;
    Channels channels;
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        // High byte first: 01 then 40 hex gives 320 points.
        const int length = reply[size_t(2 + 2 * i)] << 8 | reply[size_t(3 + 2 * i)];
        if (length < 1 || length > kMaxChannelLength)
            return std::nullopt;
        ExecPointGroup group;
        group.pointsPerRow = static_cast<uint16_t>(length);
        group.index = static_cast<uint16_t>(i);
        group.pointsPerGroup = static_cast<uint16_t>(scans * length);
        for (uint16_t row = 1; row <= scans; ++row)
            group.rows.push_back(ExecPointRow{row, {}});
        channels.groups.push_back(std::move(group));
        longest = std::max(longest, length);
    }
    // Rounds up to whole blocks: 32 points need one, 33 need two.
    channels.blockCount = static_cast<uint16_t>((longest + 31) / 32);
    return channels;
}

}  // namespace tesmara::walktest
