/*
 * Turns a generation request into a board in two passes: one socket's pins are numbered first,
 * then that row is copied for each socket and raised by the socket's index. An address out of
 * range in either pass drops the whole board, so a caller sees a full result or none.
 */
#include "Garrowen/HubGeneration.h"

#include <iterator>

namespace garrowen {

using design::HubPin;

std::wstring HubGeneration::SocketPath(const HubGenerationRequest& request)
{
    std::wstring path;
    const size_t units = std::size(request.socketPath);
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = request.socketPath[i];
        if (unit == 0)
            return path;
        // A high surrogate counts as a pair only if a low one follows within the array; a lone
        // surrogate is kept as a single unit.
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < units && request.socketPath[i + 1] >= 0xDC00 &&
                          request.socketPath[i + 1] < 0xE000;
        if (pair) {
            // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; the increment of i
            // skips the second unit.
            path.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (request.socketPath[++i] - 0xDC00)));
        } else {
            path.push_back(static_cast<wchar_t>(unit));
        }
    }
    return {};
}

std::optional<design::HubBoardRecord> HubGeneration::Build(const HubGenerationRequest& request,
                                                           const std::vector<uint8_t>& pinTypes)
{
    const int groupLength = request.groupLength;
    if (pinTypes.empty() || groupLength < 1 || groupLength > 4)
        return std::nullopt;

    std::vector<HubPin> pins;
    int group = 0;
    int offset = 0;
    int completed = 0;
    for (size_t k = 0; k < pinTypes.size(); ++k) {
        HubPin pin{pinTypes[k], HubPin::kNoAddress, static_cast<uint16_t>(k)};
        if (pin.IsStr()) {
            const int address = request.bases[group] + offset;
            // Tested before the cast to a byte, as a larger sum could wrap into the valid range.
            if (address >= HubPin::kNoAddress)
                return std::nullopt;
            pin.address = static_cast<uint8_t>(address);
            if (++group == groupLength) {
                group = 0;
                // With one base of 5 and a step of 3, the STR pins get 5, 8, 11.
                offset = request.step * ++completed;
            }
        }
        pins.push_back(pin);
    }

    const int raise = (request.step & 0xFF) * (request.factor & 0xFF);
    design::HubBoardRecord board;
    for (int s = 0; s < request.socketCount; ++s) {
        design::HubSocketRecord socket{static_cast<uint16_t>(s), pins};
        for (HubPin& pin : socket.pins) {
            if (!pin.IsStr())
                continue;
            // Each socket starts from a fresh copy of the pins, so the raise is multiplied by s,
            // not accumulated.
            const int address = pin.address + raise * s;
            if (address >= HubPin::kNoAddress)
                return std::nullopt;
            pin.address = static_cast<uint8_t>(address);
        }
        board.sockets.push_back(std::move(socket));
    }
    return board;
}

}  // namespace garrowen
