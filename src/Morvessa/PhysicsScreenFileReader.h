#pragma once
// Reads a physical-screen driver file (.PDT):
//
//   4 bytes (not checked) | major, minor, build (i32)
//   header: marker "0736F6D8-DD16-44ec-A581-D9D25BD20294", name, receiving-card
//           description (sockets: name, then value)
//   body:   marker "F4144338-2477-4639-BCE5-C537F8BA2747", two i32 (not kept),
//           lParam1, lParam2, box designs, line boards, lines (not kept)
//   64-byte trailer (a file that ends inside it keeps zeros for the missing bytes)

#include "Morvessa/PhysicsScreenContent.h"
#include "platform/Archive.h"

#include <functional>
#include <string>

namespace morvessa {

class PhysicsScreenFileReader {
public:
    using TraceFunction = std::function<void(const std::string&)>;

    static constexpr const char* kHeaderMarker = "0736F6D8-DD16-44ec-A581-D9D25BD20294";
    static constexpr const char* kBodyMarker = "F4144338-2477-4639-BCE5-C537F8BA2747";
    static constexpr const char* kMissingTemplateText =
        "boxiteminfo.ulSDRAMTemplateDataLen == 0 || NULL == boxiteminfo.pSDRAMTemplateData";

    // Fills `content` (already reset) from the archive. The header fields are stored
    // as they are read, so a failure leaves those read before it; the box designs and
    // line boards are handed over only when the whole file was read. False on a
    // marker mismatch, a truncated or damaged file, or when memory runs out.
    static bool Read(platform::CArchive& archive, PhysicsScreenContent& content, const TraceFunction& trace);
};

}  // namespace morvessa
