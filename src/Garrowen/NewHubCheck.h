#pragma once
// Whether the sockets chosen for a new hub fit together: every socket must carry
// the same signal pins (all pins but STR pins and type 255, compared as sorted
// types, so their order on the socket does not matter), and all sockets together
// at most 62 STR pins: a hub with more could be made but never saved.

#include "Garrowen/SocketLibrary.h"

#include <QString>

#include <vector>

namespace garrowen {

class NewHubCheck {
public:
    static constexpr size_t kMaxStrPins = 62;

    // The message to show, or an empty text when the choice may be taken.
    static QString Check(const std::vector<SocketChoice>& chosen);
    static std::vector<uint8_t> SignalTypes(const std::vector<design::HubPin>& pins);
};

}  // namespace garrowen
