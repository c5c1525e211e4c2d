#pragma once
// The hub board that the module designer asks for: S copies of one socket, the STR
// pins numbered from the request's address bases. It is built apart from the
// document the panel has open, which stays as it was.
//
// Within a socket the STR pins take B[0], B[1], ... B[L-1] in pin order, then the
// same bases raised by Z, then by 2Z, ...; socket s adds Z * F * s (low bytes of Z
// and F). Example, L = 2, B = {0, 1}, Z = 2, F = 1, four STR pins, S = 3:
// 0 1 2 3 | 2 3 4 5 | 4 5 6 7.

#include "common/design/HubGenerationRequest.h"
#include "common/design/lib/HubBoardFile.h"

#include <optional>
#include <string>
#include <vector>

namespace garrowen {

class HubGeneration {
public:
    // The socket path of the request, read within its 260 units (a path without a
    // terminator is refused: empty).
    static std::wstring SocketPath(const HubGenerationRequest& request);
    // The board for the pin types of the socket file, or nothing when the socket has
    // no pins, the group length is not 1 to 4, or an address would pass 63 (the
    // board asked for cannot be made: the caller gets no smaller one in its place).
    static std::optional<design::HubBoardRecord> Build(const HubGenerationRequest& request,
                                                       const std::vector<uint8_t>& pinTypes);
};

}  // namespace garrowen
